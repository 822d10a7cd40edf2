#include "reports/bookings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/sales_order_files.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/salesperson.h"
#include "reports/day_texts.h"
#include "reports/master_lookup.h"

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

// What an entry takes from a master record: its number and, for customers
// and salespersons, the name the report shows.
struct MasterFacts {
    std::int16_t number = 0;
    std::array<char, 26> name{};
};

MasterFacts customer_facts(const CustomerRecord& c) {
    MasterFacts f{c.customer_no(), {}};
    copy_text(f.name, c.bill_to_name1());
    return f;
}

MasterFacts salesperson_facts(const SalespersonRecord& s) {
    MasterFacts f{s.salesperson_no(), {}};
    copy_text(f.name, s.last_name());
    return f;
}

MasterFacts account_facts(const MarketingAccountRecord& a) { return {a.account_no(), {}}; }

// The masters of the orders, each read once for the whole build.
struct OrderMasters {
    explicit OrderMasters(OpenFiles& files)
        : customers(files, customer_facts), salespersons(files, salesperson_facts), accounts(files, account_facts) {}
    MasterLookup<CustomerRecord, MasterFacts> customers;
    MasterLookup<SalespersonRecord, MasterFacts> salespersons;
    MasterLookup<MarketingAccountRecord, MasterFacts> accounts;
};

// What the open header and the history record have in common, read through
// the same accessors.
template <typename Order>
bool add_entry(BookingKind kind, const BookingLimits& limits, OrderMasters& masters, const Order& order,
               BookingEntry& entry) {
    const MasterFacts& customer = masters.customers(order.customer_rec());
    const MasterFacts& salesperson = masters.salespersons(order.salesperson_rec());
    const MasterFacts& account = masters.accounts(order.account_rec());
    const BookingFacts facts{order.booked_day(), order.due_day(), customer.number, salesperson.number, account.number};
    if (!booking_listed(kind, limits, facts)) return false;
    copy_text(entry.so_no, order.so_no());
    entry.account_no = account.number;
    entry.customer_name = customer.name;
    std::copy_n(salesperson.name.begin(), entry.salesperson_name.size() - 1, entry.salesperson_name.begin());
    entry.salesperson_name.back() = '\0';
    entry.booked_day = order.booked_day();
    entry.due_day = order.due_day();
    entry.shipped_day = order.shipped_day();
    entry.revision = static_cast<std::int8_t>(order.revision());
    entry.sale_price = order.price() - order.discount();
    return true;
}

template <typename Record>
std::int32_t record_count(Module& m) {
    return open_read<Record>(m).addressable_count();
}

// Sorts the entries by so_no byte by byte, equal numbers in the order they
// were read. Each number is compared as two integers, its first eight
// bytes big-endian and its last three, with the entry's place last.
void sort_by_number(std::vector<BookingEntry>& entries) {
    struct Key {
        std::uint64_t high;
        std::uint32_t low;
        std::uint32_t at;
        auto operator<=>(const Key&) const = default;
    };
    static_assert(std::tuple_size_v<decltype(BookingEntry::so_no)> == 11);
    std::vector<Key> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& so_no = entries[i].so_no;
        std::uint64_t high;
        std::memcpy(&high, so_no.data(), sizeof high);
        const auto byte = [&so_no](std::size_t n) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(so_no[n]));
        };
        keys[i] = {__builtin_bswap64(high), byte(8) << 16 | byte(9) << 8 | byte(10), static_cast<std::uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    std::vector<BookingEntry> sorted;
    sorted.reserve(entries.size());
    for (const Key& k : keys) sorted.push_back(entries[k.at]);
    entries.swap(sorted);
}

}  // namespace

std::string_view BookingEntry::so_no_text() const { return text_of(so_no); }
std::string_view BookingEntry::customer_text() const { return text_of(customer_name); }
std::string_view BookingEntry::salesperson_text() const { return text_of(salesperson_name); }

Bookings build_bookings(Module& m, BookingKind kind, const BookingLimits& limits) {
    const WorkingArray<SalesOrderHeader> header = allocate_so_headers(m, 1);
    const MemoryBudget::Allocation history_record = allocate_working(m, "SO HISTORY", SalesOrderHistoryRecord::size);
    const std::int32_t open_count = record_count<SalesOrderHeader>(m);
    const std::int32_t closed_count = record_count<SalesOrderHistoryRecord>(m);
    const auto room = static_cast<std::size_t>(open_count) + static_cast<std::size_t>(closed_count);

    Bookings bookings;
    bookings.memory = allocate_working(m, "BOOKINGS", static_cast<std::uint32_t>(room * sizeof(BookingEntry)));
    bookings.entries.reserve(room);
    OpenFiles files(m, OpenFiles::reads_only);
    OrderMasters masters(files);
    BookingEntry entry;
    // A file that grew since it was counted fills the room and no more.
    const RecordFile<SalesOrderHeader>& open = files.read<SalesOrderHeader>();
    for (const auto& [rec, h] : open.scan(1)) {
        if (bookings.entries.size() == room) break;
        if (h.is_free() || !add_entry(kind, limits, masters, h, entry)) continue;
        entry.status = h.status();
        bookings.entries.push_back(entry);
    }
    // History records are never free.
    const RecordFile<SalesOrderHistoryRecord>& closed = files.read<SalesOrderHistoryRecord>();
    for (const auto& [rec, h] : closed.scan(1)) {
        if (bookings.entries.size() == room) break;
        if (!add_entry(kind, limits, masters, h, entry)) continue;
        entry.status = closed_order_status;
        bookings.entries.push_back(entry);
    }
    sort_by_number(bookings.entries);
    return bookings;
}

void write_booking_lines(BookingLine& line, const BookingEntry& e, DayTexts& days) {
    // "\n\r %-10s  %-25s  %-15s    %3d   %10.2f" and
    // "\n\r             %8s  %8s  %8s  %2d   %2d\n\r", built without
    // printf: the report writes one entry for every order ever booked.
    line.clear();
    line.text("\n\r ");
    line.left(e.so_no_text(), 10);
    line.text("  ");
    line.left(e.customer_text(), 25);
    line.text("  ");
    line.left(e.salesperson_text(), 15);
    line.text("    ");
    line.number(e.account_no, 3);
    line.text("   ");
    line.fixed(e.sale_price, 10, 2);
    line.text("\n\r             ");
    line.right(days.text(e.booked_day), 8);
    line.text("  ");
    line.right(days.text(e.due_day), 8);
    line.text("  ");
    line.right(days.text(e.shipped_day), 8);
    line.text("  ");
    line.number(e.revision, 2);
    line.text("   ");
    line.number(e.status, 2);
    line.text("\n\r");
}

}  // namespace qk
