/*
 * Prepares a directory and the input for a run that types in new orders. write_installation fills
 * the data files, order_script composes the keystrokes as text, and script_input stores that text
 * in the directory and hands back a descriptor to read it from. The script leans on the files: the
 * customer number, the part numbers and the date it types must be covered by what
 * write_installation wrote. Part numbers on both sides come from number, so its format can change
 * only for both at once.
 */
#pragma once

// The installation of the order-opening benchmarks: an order file of 30,000
// orders, a history of 30,000 closed ones, 200 priced items and the masters
// an order needs, with the key script that opens new orders on it.

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "platform/file.h"
#include "platform/key_script.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/terms.h"
#include "suite/calendar_file.h"
#include "suite/item_files.h"

namespace qk::bench::orders {

inline constexpr int existing_orders = 30000;
inline constexpr int history_records = 30000;
inline constexpr int lines_per_order = 10;
inline constexpr int item_count = 200;

// Joins the records into one buffer and writes it with a single call at offset 0, so the order of
// the vector is the order of the records in the file. A failure ends the program, as a benchmark
// on partial data would measure nothing useful.
template <typename Record>
inline void write_file(const std::string& path, const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const Record& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    auto file = qk::File::open(path, qk::File::Mode::create);
    if (!file || !file->write_at(0, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

inline std::string number(const char* prefix, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

inline void write_installation(const std::string& dir) {
    std::vector<qk::SalesOrderHeader> orders{qk::SalesOrderHeader::reserved()};
    // These orders have a customer and a status but no lines, so the line file below needs record
    // 0 alone. The prefixes OPEN, DONE and, in the script, NEW keep the three sets of order
    // numbers apart.
    for (int i = 1; i <= existing_orders; ++i) {
        qk::SalesOrderHeader h;
        h.set_so_no(number("OPEN", i));
        h.set_customer_rec(1);
        h.set_status(qk::SalesOrderStatus::open);
        orders.push_back(h);
    }
    write_file(dir + "/QKSON.DAT", orders);
    std::vector<qk::SalesOrderHistoryRecord> history{qk::SalesOrderHistoryRecord::reserved()};
    for (int i = 1; i <= history_records; ++i) {
        qk::SalesOrderHistoryRecord h;
        h.set_so_no(number("DONE", i));
        history.push_back(h);
    }
    write_file(dir + "/QKSOHIN.DAT", history);
    write_file(dir + "/QKSOLN.DAT", std::vector{qk::SalesOrderLine::reserved()});
    write_file(dir + "/QKSLNPTR.DAT", std::vector{qk::FreeRecordEntry::reserved()});
    write_file(dir + "/QKSONI.DAT", std::vector{qk::NonInventoryRecord::reserved()});
    write_file(dir + "/QKPS.DAT", std::vector{qk::StructureLinkRecord{}});
    write_file(dir + "/QKPSPTR.DAT", std::vector{qk::FreeRecordEntry::reserved()});

    std::vector<qk::ItemRecord> items{qk::ItemRecord::reserved()};
    for (int i = 1; i <= item_count; ++i) {
        qk::suite::ItemSpec spec{number("PART", i), "PART"};
        spec.unit_price = 2.5f;
        items.push_back(qk::suite::make_item(spec));
    }
    qk::suite::write_item_files(dir, items, qk::suite::balanced_order(items));

    qk::CustomerRecord c;
    // The orders above refer to this customer by its record, 1, while the script types its number,
    // 1001.
    c.set_customer_no(1001);
    c.set_salesperson_no(1);
    c.set_terms_rec(1);
    c.set_tax_rec(1);
    c.set_tax_exempt("N");
    c.set_credit_limit(9999999);
    write_file(dir + "/QKCU.DAT", std::vector{qk::CustomerRecord::reserved(), c});
    qk::SalespersonRecord s;
    s.set_salesperson_no(1);
    s.set_booking_rate(5);
    write_file(dir + "/QKSP.DAT", std::vector{qk::SalespersonRecord::reserved(), s});
    qk::MarketingAccountRecord a;
    a.set_account_no(100);
    write_file(dir + "/QKSAC.DAT", std::vector{qk::MarketingAccountRecord::reserved(), a});
    qk::TermsRecord t;
    t.set_terms_code("N");
    write_file(dir + "/QKTM.DAT", std::vector{qk::TermsRecord::reserved(), t});
    qk::SalesTaxRecord tax;
    tax.set_tax_code("OH");
    tax.set_tax_rate(6);
    write_file(dir + "/QKST.DAT", std::vector{qk::SalesTaxRecord::reserved(), tax});
    // The script types 04/15/96 in each order, so the calendar has to cover that day.
    qk::suite::write_calendar(dir + "/QKCAL.DAT", qk::suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
}

// The keys of every order: its number, the header (customer 1001 brings
// its salesperson and terms; the inventory account is offered), ten lines
// priced from the item file, the empty line that ends them; and the empty
// number that ends the operation.
inline std::string order_script(int new_orders) {
    std::string keys;
    for (int i = 1; i <= new_orders; ++i) {
        keys += number("NEW", i) + "<Enter>1001<Enter><Down><Down><Down><Down><Down><Down><Down>04/15/96<F1>";
        // Parts advance by ten per order and wrap after 200: order 1 takes PART00011 to PART00020,
        // order 19 ends at PART00200 and order 20 starts again at PART00001.
        for (int l = 0; l < lines_per_order; ++l)
            keys += "<Down>" + number("PART", 1 + (i * lines_per_order + l) % item_count) + "<Down><Down>5<F1>";
        keys += "<F1>";
    }
    return keys + "<Enter>";
}

// The key script as the console reads it, from a file.
inline int script_input(const std::string& dir, const std::string& keys) {
    const std::string path = dir + "/keys";
    auto file = qk::File::open(path, qk::File::Mode::create);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size());
    if (!file || !file->write_at(0, bytes)) std::exit(1);
    // The caller owns this descriptor and has to close it. It reads from the first key, and is -1
    // if the open fails.
    return ::open(path.c_str(), O_RDONLY);
}

}  // namespace qk::bench::orders
