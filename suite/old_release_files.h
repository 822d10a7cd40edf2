#pragma once

// The files of earlier releases as their module left them, for the tests of
// the upgrade programs: the sales order headers and history of release 1.2
// with the order lines (whose layout has not changed since), and the item
// file of release 1.3, before items were linked to classes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/item.h"
#include "records/release_1_2.h"
#include "records/sales_order.h"

namespace qk::suite {

// A line of a release 1.2 order.
struct Release12LineSpec {
    std::int16_t item_rec = 0;
    float unit_price = 0;
    float qty_ordered = 0;
    float qty_shipped = 0;
    // The order discount applies to the line ('Y') or not ('N').
    bool discount_applies = true;
};

// The flags and status that close a release 1.2 order header, as the
// current header names them.
struct Release12Flags {
    char inventory_so = 'N';
    char printed = 'N';
    std::int8_t revision = 0;
    std::int8_t status = 10;
};

struct Release12OrderSpec {
    std::string so_no;
    std::int16_t customer_rec = 0;
    std::int16_t account_rec = 0;
    std::int16_t salesperson_rec = 0;
    std::int16_t so_item_rec = 0;
    std::string ship_via;
    std::string fob;
    std::string customer_po_no;
    std::string entered_by;
    std::string our_order_no;
    std::string remarks;
    std::int16_t booked_day = 0;
    std::int16_t due_day = 0;
    std::int16_t shipped_day = 0;
    float discount_pct = 0;
    float tax_rate = 0;
    float shipping = 0;
    float material_cost = 0;
    float labor_cost = 0;
    float overhead_cost = 0;
    Release12Flags flags;
    std::vector<Release12LineSpec> lines;
};

struct Release12HistorySpec {
    std::string so_no;
    std::int16_t account_rec = 0;
    std::int16_t customer_rec = 0;
    std::int16_t salesperson_rec = 0;
    std::string ship_via;
    std::string fob;
    std::string terms_text;
    std::string customer_po_no;
    std::string entered_by;
    std::string our_order_no;
    std::string remarks;
    std::int16_t booked_day = 0;
    std::int16_t due_day = 0;
    std::int16_t shipped_day = 0;
    float discount_pct = 0;
    float tax_rate = 0;
    float shipping = 0;
    float price = 0;
    float material_cost = 0;
    float labor_cost = 0;
    float overhead_cost = 0;
    // The flags that close a release 1.2 history record, as the current
    // history record names them.
    char inventory_so = 'N';
    std::uint8_t revision = 0;
};

// The release 1.2 sales order files of a data directory, written in one go:
//
//   suite::Release12Files().order({.so_no = "A100", .lines = {{0, 10, 2}}}).write(dir);
//
// QKSO.DAT holds a reserved record 0 and the orders from record 1 on, in
// the order given, each with its own record number; QKSOLN.DAT holds the
// current release's reserved record 0 and the lines of the orders, one order
// after the other, chained to their order; QKSOHI.DAT holds a reserved
// record 0 and the history records from record 1 on.
class Release12Files {
public:
    Release12Files& order(Release12OrderSpec spec);
    Release12Files& history(Release12HistorySpec spec);
    // Another record 0 of QKSO.DAT or QKSOHI.DAT (an empty one, or an order).
    Release12Files& order_record_zero(const Release12SalesOrderHeader& record);
    Release12Files& history_record_zero(const Release12HistoryRecord& record);
    // Leaves a file out, by its name ("QKSO.DAT", "QKSOLN.DAT", "QKSOHI.DAT").
    Release12Files& omit(std::string file_name);

    // Writes the three files into the data directory. Throws SuiteError
    // when a file cannot be written.
    void write(const std::string& data_dir) const;

    std::vector<Release12SalesOrderHeader> order_records() const;
    std::vector<SalesOrderLine> line_records() const;
    std::vector<Release12HistoryRecord> history_records() const;

private:
    std::vector<Release12OrderSpec> orders_;
    std::vector<Release12HistorySpec> history_;
    std::optional<Release12SalesOrderHeader> order_zero_;
    std::optional<Release12HistoryRecord> history_zero_;
    std::vector<std::string> omitted_;
};

Release12SalesOrderHeader make_release12_order(const Release12OrderSpec& spec);
Release12HistoryRecord make_release12_history(const Release12HistorySpec& spec);
// Record 0 of QKSO.DAT and QKSOHI.DAT as release 1.2 initialized them.
Release12SalesOrderHeader reserved_release12_order();
Release12HistoryRecord reserved_release12_history();

// A release 1.3 item file of `count` items after the suite's reserved
// record 0 (records 1 to count), spread over the classes 1 to `classes` in
// turn, with the class links as release 1.3 left them: all 0.
std::vector<ItemRecord> release13_items(std::size_t count, std::int16_t classes);

}  // namespace qk::suite
