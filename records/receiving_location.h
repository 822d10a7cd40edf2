#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKRL.DAT, the suite's receiving locations, 168 bytes per record; read
// only. Location number 1 is the company's corporate billing address, the
// heading of printed documents. The other bytes are the suite's.
class ReceivingLocationRecord : public Record<ReceivingLocationRecord, 168> {
public:
    static constexpr const char* file_name = "QKRL.DAT";
    static constexpr std::array fields{
        Field("name1", 0, FieldType::text, 26),
        // May be empty.
        Field("name2", 26, FieldType::text, 26),
        Field("street", 52, FieldType::text, 26),
        Field("city_st", 78, FieldType::text, 21),
        Field("zip", 99, FieldType::text, 11),
        Field("location_no", 125, FieldType::int16),
    };

    std::string name1() const { return text<"name1">(); }
    void set_name1(std::string_view v) { set_text<"name1">(v); }
    std::string name2() const { return text<"name2">(); }
    void set_name2(std::string_view v) { set_text<"name2">(v); }
    std::string street() const { return text<"street">(); }
    void set_street(std::string_view v) { set_text<"street">(v); }
    std::string city_st() const { return text<"city_st">(); }
    void set_city_st(std::string_view v) { set_text<"city_st">(v); }
    std::string zip() const { return text<"zip">(); }
    void set_zip(std::string_view v) { set_text<"zip">(v); }
    std::int16_t location_no() const { return get<"location_no">(); }
    void set_location_no(std::int16_t v) { set<"location_no">(v); }
};

}  // namespace qk
