#include "reports/bookings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "masters/master_records.h"
#include "orders/record_scan.h"
#include "orders/sales_order_files.h"
#include "orders/sales_order_records.h"
#include "reports/day_texts.h"
#include "reports/master_lookup.h"
#include "shipping/history_record.h"
#include "ui/report.h"

namespace qk {

namespace {

template <std::size_t N>
void copy_text(std::array<char, N>& to, const std::string& from) {
    to.fill('\0');
    std::memcpy(to.data(), from.data(), std::min(from.size(), N - 1));
}

template <std::size_t N>
std::string_view text_of(const std::array<char, N>& chars) {
    return {chars.data(), ::strnlen(chars.data(), N)};
}

// The masters of the orders, each read once for the whole build.
struct OrderMasters {
    explicit OrderMasters(Module& m) : customers(m), salespersons(m), accounts(m) {}
    MasterLookup<CustomerRecord> customers;
    MasterLookup<SalespersonRecord> salespersons;
    MasterLookup<MarketingAccountRecord> accounts;
};

// What the open header and the history record have in common, read through
// the same accessors.
template <typename Order>
bool add_entry(BookingKind kind, const BookingLimits& limits, OrderMasters& masters, const Order& order,
               BookingEntry& entry) {
    const CustomerRecord& customer = masters.customers(order.customer_rec());
    const SalespersonRecord& salesperson = masters.salespersons(order.salesperson_rec());
    const MarketingAccountRecord& account = masters.accounts(order.account_rec());
    const BookingFacts facts{order.booked_day(), order.due_day(), customer.customer_no(),
                             salesperson.salesperson_no(), account.account_no()};
    if (!booking_listed(kind, limits, facts)) return false;
    copy_text(entry.so_no, order.so_no());
    entry.account_no = account.account_no();
    copy_text(entry.customer_name, customer.bill_to_name1());
    copy_text(entry.salesperson_name, salesperson.last_name());
    entry.booked_day = order.booked_day();
    entry.due_day = order.due_day();
    entry.shipped_day = order.shipped_day();
    entry.revision = static_cast<std::int8_t>(order.revision());
    entry.sale_price = order.price() - order.discount();
    return true;
}

std::int32_t record_count(Module& m, const char* file_name, std::size_t record_size) {
    return std::min(open_read(m, file_name, record_size).count(), max_record_number + 1);
}

bool so_no_before(const BookingEntry& a, const BookingEntry& b) {
    return std::memcmp(a.so_no.data(), b.so_no.data(), a.so_no.size()) < 0;
}

}  // namespace

std::string_view BookingEntry::so_no_text() const { return text_of(so_no); }
std::string_view BookingEntry::customer_text() const { return text_of(customer_name); }
std::string_view BookingEntry::salesperson_text() const { return text_of(salesperson_name); }

Bookings build_bookings(Module& m, BookingKind kind, const BookingLimits& limits) {
    const WorkingArray<SalesOrderHeader> header = allocate_so_headers(m, 1);
    const MemoryBudget::Allocation history_record = allocate_working(m, "SO HISTORY", SalesOrderHistoryRecord::size);
    const std::int32_t open_count = record_count(m, so_header_file, SalesOrderHeader::size);
    const std::int32_t closed_count = record_count(m, history_file_name, SalesOrderHistoryRecord::size);
    const auto room = static_cast<std::size_t>(open_count) + static_cast<std::size_t>(closed_count);

    Bookings bookings;
    bookings.memory = allocate_working(m, "BOOKINGS", static_cast<std::uint32_t>(room * sizeof(BookingEntry)));
    bookings.entries.reserve(room);
    OrderMasters masters(m);
    BookingEntry entry;
    {
        RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
        scan_records<SalesOrderHeader>(file, 1, [&](std::int32_t, const SalesOrderHeader& h) {
            if (h.is_free() || !add_entry(kind, limits, masters, h, entry)) return false;
            entry.status = h.status();
            bookings.entries.push_back(entry);
            return bookings.entries.size() == room;
        });
    }
    {
        RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
        scan_records<SalesOrderHistoryRecord>(file, 1, [&](std::int32_t, const SalesOrderHistoryRecord& h) {
            if (!add_entry(kind, limits, masters, h, entry)) return false;
            entry.status = closed_order_status;
            bookings.entries.push_back(entry);
            return bookings.entries.size() == room;
        });
    }
    std::stable_sort(bookings.entries.begin(), bookings.entries.end(), so_no_before);
    return bookings;
}

std::string booking_lines(const BookingEntry& e, DayTexts& days) {
    const std::string so_no(e.so_no_text());
    const std::string customer(e.customer_text());
    const std::string salesperson(e.salesperson_text());
    std::string lines = ui::printf_text("\n\r %-10s  %-25s  %-15s    %3d   %10.2f", so_no.c_str(), customer.c_str(),
                                        salesperson.c_str(), static_cast<int>(e.account_no), e.sale_price);
    lines += ui::printf_text("\n\r             %8s  %8s  %8s  %2d   %2d\n\r", days.text(e.booked_day).c_str(),
                             days.text(e.due_day).c_str(), days.text(e.shipped_day).c_str(),
                             static_cast<int>(e.revision), static_cast<int>(e.status));
    return lines;
}

}  // namespace qk
