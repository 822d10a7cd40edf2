#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// One user's record of QKSECU.DAT, 134 bytes; record n is user n. The
// security program keeps the user's name in the bytes before the flags.
class SecurityRecord : public Record<SecurityRecord, 134> {
public:
    static constexpr const char* file_name = "QKSECU.DAT";
    static constexpr int option_count = 100;
    static constexpr std::array fields{
        Field("user_name", 0, FieldType::text, 32),
        // One byte per menu option 0-99; not 0 = the user may run it.
        Field("option_flags", 32, FieldType::uint8, 1, option_count),
    };

    std::string user_name() const { return text<"user_name">(); }
    void set_user_name(std::string_view v) { set_text<"user_name">(v); }

    bool option_allowed(int option) const { return option >= 0 && option < option_count && option_flag(option) != 0; }
    std::uint8_t option_flag(int option) const { return get<"option_flags">(static_cast<std::size_t>(option)); }
    void set_option_flag(int option, std::uint8_t v) { set<"option_flags">(v, static_cast<std::size_t>(option)); }
    void allow_all() {
        for (int i = 0; i < option_count; ++i) set_option_flag(i, 1);
    }
};

}  // namespace qk
