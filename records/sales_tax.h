#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKST.DAT, 24 bytes, a master file (see customer.h). The table is sorted on
// tax_code.
class SalesTaxRecord : public Record<SalesTaxRecord, 24> {
public:
    static constexpr const char* file_name = "QKST.DAT";
    static constexpr std::array fields{
        // A state code of up to 3 characters; first byte 0 = empty record.
        Field("tax_code", 0, FieldType::text, 4),
        Field("description", 4, FieldType::text, 16),
        // Percent.
        Field("tax_rate", 20, FieldType::float32),
    };
    static constexpr std::size_t sort_key_width = field_named(fields, "tax_code").width;

    std::string tax_code() const { return text<"tax_code">(); }
    void set_tax_code(std::string_view v) { set_text<"tax_code">(v); }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    float tax_rate() const { return get<"tax_rate">(); }
    void set_tax_rate(float v) { set<"tax_rate">(v); }

    bool is_free() const { return raw<"tax_code">()[0] == 0; }

    // Byte 1 leads the code, which no entry accepts.
    static SalesTaxRecord reserved() {
        SalesTaxRecord r;
        r.set_tax_code("\x01" "A");
        return r;
    }
};

}  // namespace qk
