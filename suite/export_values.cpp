/*
 * Decides what each exported value looks like. columns_of turns a field table into columns once,
 * and value_of then reads one column from each record's bytes, returning a text together with the
 * kind that tells the writer how to present it. ShopDayDates is filled from the calendar when
 * constructed and only looked up afterwards, so it must exist before the first value is asked for.
 */
#include "suite/export_values.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/cp437.h"
#include "platform/file.h"
#include "platform/record_file.h"
#include "records/calendar.h"
#include "ui/dates.h"

namespace qk::suite {

namespace {

// The amounts of money among the real fields; other reals (quantities,
// percentages, rates) keep every digit they have.
constexpr std::array<std::string_view, 17> money_fields{
    "price",         "discount",      "sales_tax",       "shipping",     "total",          "material_cost",
    "labor_cost",    "overhead_cost", "material_cost_2", "labor_cost_2", "overhead_cost_2", "unit_price",
    "break_price",   "balance",       "credit_limit",    "bookings",     "shipments"};

// Matches whole names only, so a field whose name merely contains one of these keeps all its
// digits.
bool is_money(std::string_view name) {
    for (std::string_view m : money_fields)
        if (m == name) return true;
    return name == "commission";
}

// Goes by type and name: a single 16-bit signed field ending in _day with something before it.
// Arrays of days stay plain numbers.
bool is_shop_day(const Field& f) {
    return f.type == FieldType::int16 && f.count == 1 && f.name.size() > 4 && f.name.ends_with("_day");
}

// One byte can become several: 0x82 is é in code page 437 and takes two bytes in UTF-8.
std::string utf8_text(const std::string& cp437_text) {
    std::string shown;
    for (char c : cp437_text) cp437::append_utf8(shown, cp437::to_unicode(static_cast<std::uint8_t>(c)));
    return shown;
}

// A price of 12.5 becomes "12.50", while a quantity of 12.5 stays "12.5".
std::string real_text(const Field& f, double v) {
    char text[64];
    if (is_money(f.name)) {
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
    auto end = f.type == FieldType::float32 ? std::to_chars(text, text + sizeof text, static_cast<float>(v))
                                            : std::to_chars(text, text + sizeof text, v);
    return std::string(text, end.ptr);
}

}  // namespace

ShopDayDates::ShopDayDates(const std::string& path) {
    std::error_code error;
    // The error_code form returns false instead of throwing, so a path that cannot be examined
    // also leaves the map empty.
    if (!std::filesystem::is_regular_file(path, error)) return;
    auto file = RecordFile<CalendarRecord>::open(path, File::Mode::read);
    if (!file) return;
    for (const auto& [rec, month] : file->scan(0)) {
        // The count comes from the file, so it is held to the slots a record has before it is used
        // as an index.
        const int count = std::clamp<int>(month.day_count(), 0, CalendarRecord::shop_day_slots);
        for (int i = 0; i < count; ++i) {
            char text[16];
            // The remainders keep month and day to two digits, so even a damaged record fits the
            // buffer.
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", ui::full_year(month.year() % 100), month.month() % 100,
                          month.work_day(i) % 100);
            // emplace does not overwrite: if a shop day occurs twice, the date read first stays.
            dates_.emplace(month.shop_day(i), text);
        }
    }
}

std::optional<std::string> ShopDayDates::iso_date(std::int32_t shop_day) const {
    auto found = dates_.find(shop_day);
    if (found == dates_.end()) return std::nullopt;
    return found->second;
}

// Columns point into the table, which must outlive them. An array break_qty of 3 gives break_qty_1
// to break_qty_3, holding elements 0 to 2.
std::vector<Column> columns_of(std::span<const Field> table) {
    std::vector<Column> columns;
    for (const Field& f : table) {
        // A text or raw run is one value whatever its width.
        if (f.count == 1 || f.type == FieldType::text || f.type == FieldType::bytes) {
            columns.push_back({&f, 0, std::string(f.name)});
            continue;
        }
        for (std::size_t i = 0; i < f.count; ++i)
            columns.push_back({&f, i, std::string(f.name) + "_" + std::to_string(i + 1)});
    }
    return columns;
}

// Picks the reading by field type; the column's element matters only for numbers. Raw bytes come
// out as hex without spaces, as "0100FF".
Value value_of(std::span<const std::uint8_t> bytes, const Column& column, const ShopDayDates& dates) {
    const Field& f = *column.field;
    switch (f.type) {
    case FieldType::text: return {ValueKind::text, utf8_text(text_at(bytes, f))};
    case FieldType::character: {
        const auto c = bytes[f.offset];
        // A zero byte means no character, so it becomes null, not a text holding a NUL.
        return c == 0 ? Value{ValueKind::null, ""} : Value{ValueKind::text, utf8_text(std::string(1, char(c)))};
    }
    case FieldType::bytes: {
        std::string hex;
        for (std::size_t i = f.offset; i < f.end(); ++i) {
            char two[4];
            std::snprintf(two, sizeof two, "%02X", bytes[i]);
            hex += two;
        }
        return {ValueKind::text, hex};
    }
    case FieldType::float32:
    case FieldType::float64: return {ValueKind::number, real_text(f, real_at(bytes, f, column.element))};
    default: break;
    }
    const std::int64_t n = integer_at(bytes, f, column.element);
    if (!is_shop_day(f)) return {ValueKind::number, std::to_string(n)};
    // Tested before the lookup, so 0 means no date even if the calendar has an entry for it.
    if (n == 0) return {ValueKind::null, ""};
    if (auto date = dates.iso_date(static_cast<std::int32_t>(n))) return {ValueKind::date, *date};
    // A day outside the calendar keeps its number, so one column can hold both dates and numbers.
    return {ValueKind::number, std::to_string(n)};
}

}  // namespace qk::suite
