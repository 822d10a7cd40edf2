/*
 * Gives typed access to the payment terms record, whose five fields fill its 26 bytes exactly. The
 * first byte of terms_code does double duty as the mark of an empty record, so storing a code also
 * puts the record in use.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKTM.DAT, 26 bytes, a master file (see customer.h). The table is sorted on
// terms_code.
class TermsRecord : public Record<TermsRecord, 26> {
public:
    static constexpr const char* file_name = "QKTM.DAT";
    static constexpr std::array fields{
        // One character; first byte 0 = empty record.
        Field("terms_code", 0, FieldType::text, 2),
        Field("description", 2, FieldType::text, 16),
        Field("net_days", 18, FieldType::int16),
        Field("discount_days", 20, FieldType::int16),
        // Prompt-payment discount, percent.
        Field("discount_pct", 22, FieldType::float32),
    };
    // Follows the width of terms_code, 2 bytes, so that resizing the field resizes the sort key.
    static constexpr std::size_t sort_key_width = field_named(fields, "terms_code").width;

    std::string terms_code() const { return text<"terms_code">(); }
    void set_terms_code(std::string_view v) { set_text<"terms_code">(v); }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    std::int16_t net_days() const { return get<"net_days">(); }
    void set_net_days(std::int16_t v) { set<"net_days">(v); }
    std::int16_t discount_days() const { return get<"discount_days">(); }
    void set_discount_days(std::int16_t v) { set<"discount_days">(v); }
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }

    // Looks at the stored byte itself, so a description or day counts left behind do not make a
    // record count as used.
    bool is_free() const { return raw<"terms_code">()[0] == 0; }

    // Byte 1 is not 0, so the record is not free, and it is lower than any printable character, so
    // no code typed from the keyboard equals it.
    static TermsRecord reserved() {
        TermsRecord r;
        r.set_terms_code("\x01");
        return r;
    }
};

}  // namespace qk
