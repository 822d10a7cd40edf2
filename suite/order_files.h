#pragma once

// The module's sales order files of a data directory, written in one go for
// tests and demonstrations: QKSON.DAT with its reserved record 0 and one
// header per order from record 1; QKSOLN.DAT with the lines of every order
// from record 1, in the order the orders and their lines are given, each
// chained to its order and, for an inventory line, to its item over all
// orders (the item's first_so_line_link in the QKITEM.DAT already written);
// QKSONI.DAT with the texts of the non-inventory lines; QKSLNPTR.DAT with
// its head entry only (no free line record).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/sales_order.h"

namespace qk::suite {

struct LineSpec {
    // The QKITEM.DAT record of an inventory line; 0 = a non-inventory line
    // with the item number and description below.
    std::int16_t item_rec = 0;
    std::string item_no;
    std::string description;
    float qty_ordered = 1;
    float qty_shipped = 0;
    float unit_price = 0;
    std::int16_t shipped_day = 0;
    char discount_applies = 'Y';
    // 0: one more than the line before on the chain (1 for the first).
    std::int16_t line_no = 0;
};

class OrderFiles {
public:
    explicit OrderFiles(std::string data_dir);

    // The order at the next header record, with its lines in chain order;
    // first_line_link and the line fields are set here. Returns the header's
    // record number.
    std::int16_t order(SalesOrderHeader header, const std::vector<LineSpec>& lines);
    // A free header record (an order deleted) at the next header record.
    OrderFiles& free_header();
    // Record 0 of QKSON.DAT as given instead of the reserved record.
    OrderFiles& header_zero(const SalesOrderHeader& header);

    // Writes the four files and links the items; throws SuiteError when a
    // file cannot be written or an item record is not in QKITEM.DAT.
    void write() const;

private:
    struct Order {
        SalesOrderHeader header;
        std::vector<LineSpec> lines;
    };
    std::string data_dir_;
    std::optional<SalesOrderHeader> header_zero_;
    std::vector<std::optional<Order>> orders_;  // nothing: a free header record
};

}  // namespace qk::suite
