#pragma once

#include <array>
#include <cstdint>

#include "records/record.h"

namespace qk {

// One entry of a free-record list file, 4 bytes. Line-style files do not
// scan their data file for a free record: the list names the free records.
// The data file's record type names its list (SalesOrderLine, ...
// `free_list_name`: QKSLNPTR.DAT, QKPSPTR.DAT, QKILNPTR.DAT, QKALPTR.DAT),
// so this type has no file of its own. Entry 0 of every list is { -1, 1 }
// and never names a record; after a rebuild the entries follow in
// ascending record order.
class FreeRecordEntry : public Record<FreeRecordEntry, 4> {
public:
    static constexpr std::array fields{
        Field("record_no", 0, FieldType::int16),
        // 0 = the record is free and may be used; 1 = already used.
        Field("taken", 2, FieldType::int16),
    };

    std::int16_t record_no() const { return get<"record_no">(); }
    void set_record_no(std::int16_t v) { set<"record_no">(v); }
    std::int16_t taken() const { return get<"taken">(); }
    void set_taken(std::int16_t v) { set<"taken">(v); }

    static FreeRecordEntry make(std::int16_t record_no, std::int16_t taken) {
        FreeRecordEntry e;
        e.set_record_no(record_no);
        e.set_taken(taken);
        return e;
    }
    // The entry every list starts with.
    static FreeRecordEntry reserved() { return make(-1, 1); }
};

}  // namespace qk
