#pragma once

// The entries of the bookings reports: every order ever booked, the open
// orders of QKSON.DAT and the closed ones of the history QKSOHIN.DAT
// together, each with its customer, salesperson and account, sorted by
// order number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/module.h"
#include "platform/memory_budget.h"
#include "reports/booking_limits.h"
#include "reports/text_fields.h"
#include "ui/dates.h"

namespace qk {

class DayTexts;

// The status a closed order is listed with.
inline constexpr std::int8_t closed_order_status = 70;

// One line of the bookings report.
struct BookingEntry {
    std::array<char, 11> so_no{};  // NUL-padded: byte order of the array is that of the text
    std::int16_t account_no = 0;
    std::array<char, 26> customer_name{};     // the customer's bill_to_name1
    std::array<char, 16> salesperson_name{};  // the salesperson's last_name
    ShopDay booked_day = 0;
    ShopDay due_day = 0;
    ShopDay shipped_day = 0;
    std::int8_t revision = 0;
    std::int8_t status = 0;
    double sale_price = 0;  // price - discount

    std::string_view so_no_text() const;
    std::string_view customer_text() const;
    std::string_view salesperson_text() const;
};

// The entries with the working memory they are counted under ("BOOKINGS",
// room for every record of both files). Open orders and history together
// pass 32767, so counts here are 32-bit.
struct Bookings {
    MemoryBudget::Allocation memory;
    std::vector<BookingEntry> entries;

    std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
};

// The orders the kind lists (limits matter for kinds 1 and 2), sorted by
// so_no byte by byte, open and closed orders mixed; a closed order has
// status 70. Each master record is read at most once.
Bookings build_bookings(Module& m, BookingKind kind, const BookingLimits& limits);

// Room for the two lines of an entry: the texts at their widths, the
// numbers and the dates at their longest, the price in fixed notation.
using BookingLine = TextLine<160 + fixed_text_room>;

// The two lines of an entry as the report writes them.
void write_booking_lines(BookingLine& line, const BookingEntry& entry, DayTexts& days);

}  // namespace qk
