#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKRL.DAT, the suite's receiving locations, 168 bytes per record; read
// only. Location number 1 is the company's corporate billing address, the
// heading of printed documents. The other bytes are the suite's.
class ReceivingLocationRecord : public RecordBytes<168> {
public:
    std::string name1() const { return text(0, 26); }
    void set_name1(std::string_view v) { set_text(0, 26, v); }
    // May be empty.
    std::string name2() const { return text(26, 26); }
    void set_name2(std::string_view v) { set_text(26, 26, v); }
    std::string street() const { return text(52, 26); }
    void set_street(std::string_view v) { set_text(52, 26, v); }
    std::string city_st() const { return text(78, 21); }
    void set_city_st(std::string_view v) { set_text(78, 21, v); }
    std::string zip() const { return text(99, 11); }
    void set_zip(std::string_view v) { set_text(99, 11, v); }
    std::int16_t location_no() const { return i16(125); }
    void set_location_no(std::int16_t v) { set_i16(125, v); }
};
static_assert(ReceivingLocationRecord::size == 168);

}  // namespace qk
