/*
 * Maps a 53-byte marketing account record in place: accessors go through the field table, and the
 * 25 bytes after the description survive a rewrite unchanged.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKSAC.DAT, 53 bytes, a master file (see customer.h). The table is sorted
// numerically on account_no.
class MarketingAccountRecord : public Record<MarketingAccountRecord, 53> {
public:
    static constexpr const char* file_name = "QKSAC.DAT";
    static constexpr std::array fields{
        // 1..999; 0 = empty record.
        Field("account_no", 0, FieldType::int16),
        Field("description", 2, FieldType::text, 26),
    };

    std::int16_t account_no() const { return get<"account_no">(); }
    void set_account_no(std::int16_t v) { set<"account_no">(v); }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }

    bool is_free() const { return account_no() == 0; }

    static MarketingAccountRecord reserved() {
        MarketingAccountRecord r;
        // Outside 1..999, so it matches no valid account number, and nonzero, so is_free() stays
        // false for this record.
        r.set_account_no(9999);
        // These 25 characters plus the NUL exactly fill the 26-byte field.
        r.set_description("A234567890123456789012345");
        return r;
    }
};

}  // namespace qk
