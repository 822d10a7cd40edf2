#pragma once

// The values of the export: each field of a record as text, from its
// table entry.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record.h"

namespace qk::suite {

// Shop day numbers of a corporate calendar and the dates they stand for.
class ShopDayDates {
public:
    // Reads the calendar at path; an absent calendar knows no days.
    explicit ShopDayDates(const std::string& path);
    // "YYYY-MM-DD" of a shop day, nothing when the calendar does not hold it.
    std::optional<std::string> iso_date(std::int32_t shop_day) const;

private:
    std::map<std::int32_t, std::string> dates_;
};

// How an export shows one element of a field.
enum class ValueKind { number, text, date, null };
struct Value {
    ValueKind kind;
    std::string text;
};

// The columns of a table: one a field, one an element for an array
// ("break_qty_1" ...).
struct Column {
    const Field* field;
    std::size_t element;
    std::string name;
};
std::vector<Column> columns_of(std::span<const Field> table);

Value value_of(std::span<const std::uint8_t> bytes, const Column& column, const ShopDayDates& dates);

}  // namespace qk::suite
