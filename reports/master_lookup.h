#pragma once

// The master records one report looks up by record number, again and again
// (the customer, salesperson and account of every order listed): the file
// is opened once, the first time a record is needed, each record is read
// once, and the file is closed when the report ends. A record number that
// names no record of the file (0, negative, beyond its end) gives an empty
// record, never the record looked up before it.
//
// What the report keeps of each record may be the record itself or only
// the few values it shows (Value, made from the record by derive when the
// record is read).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/memory_check.h"
#include "frame/module.h"
#include "frame/record_access.h"
#include "masters/master_access.h"

namespace qk {

template <typename Record, typename Value = Record>
class MasterLookup {
public:
    using Derive = Value (*)(const Record&);

    explicit MasterLookup(
        Module& m, Derive derive = [](const Record& r) { return Value(r); })
        : m_(m), derive_(derive), none_(derive(Record())) {}

    const Value& operator()(std::int32_t rec) {
        if (rec <= 0) return none_;
        if (!file_) open();
        if (rec >= static_cast<std::int32_t>(values_.size())) return none_;
        const auto at = static_cast<std::size_t>(rec);
        if (!read_[at]) {
            Record record;
            values_[at] = file_->read(rec, record) ? derive_(record) : none_;
            read_[at] = true;
        }
        return values_[at];
    }

private:
    void open() {
        const MasterKindInfo& info = master_kind_info(master_kind_of<Record>);
        file_.emplace(open_read<Record>(m_, info.file_name));
        // Record numbers are int16: nothing past the largest one can be named.
        const std::int32_t count = std::min(file_->count(), max_record_number + 1);
        memory_ = allocate_working(m_, info.label, static_cast<std::uint32_t>(count) * sizeof(Value));
        values_.resize(static_cast<std::size_t>(count));
        read_.assign(static_cast<std::size_t>(count), false);
    }

    Module& m_;
    Derive derive_;
    const Value none_;
    std::optional<RecordFile> file_;
    MemoryBudget::Allocation memory_;
    std::vector<Value> values_;
    std::vector<bool> read_;
};

}  // namespace qk
