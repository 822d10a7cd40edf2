#pragma once

// The reads of one report or print run over the order files and the records
// they name, through the operation's files (OpenFiles, reads only): each
// file is opened once, when it is first needed, and read in one piece, and
// every header, line, master record, item and non-inventory record is then
// found in memory; the files are closed when the reader goes at the end of
// the operation. Date texts are worked out once each. Nothing is written
// through it.
//
// Every record number taken from a file is checked before it is followed: a
// number outside its file, a chain that never ends, a line that belongs to
// another order or item, or a line naming an order that is no longer on
// file goes to the damaged-chain path (chain_damaged), which names the file
// and leaves the module, instead of showing a stale record.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/module.h"
#include "frame/open_files.h"
#include "orders/order_chains.h"
#include "records/customer.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "ui/dates.h"

namespace qk {

class OrderReader {
public:
    explicit OrderReader(Module& m) : files_(m, OpenFiles::reads_only) {}

    Module& module() { return files_.module(); }

    // The live header in QKSON.DAT record rec (1 and up). A free header is
    // damage: a line or a choice names an order that is gone.
    SalesOrderHeader header(std::int16_t rec);

    // The lines of the order in header record header_rec, in chain order;
    // each must name that order.
    std::vector<OrderLine> order_lines(std::int16_t header_rec, const SalesOrderHeader& header);
    // The lines of the item in item record item_rec over all orders, in
    // chain order; each must name that item.
    std::vector<OrderLine> item_lines(std::int16_t item_rec, const ItemRecord& item);

    // The number of records of QKITEM.DAT, and item record rec (1 and up).
    std::int32_t item_count();
    ItemRecord item(std::int16_t rec);
    // QKSONI.DAT; record 0 (a line without one) gives empty texts.
    NonInventoryRecord nonstock(std::int16_t rec);

    // The master records an order names. Record 0 ("none") is an empty
    // record; the file is then not opened.
    CustomerRecord customer(std::int16_t rec);
    TermsRecord terms(std::int16_t rec);
    SalesTaxRecord sales_tax(std::int16_t rec);
    SalespersonRecord salesperson(std::int16_t rec);
    MarketingAccountRecord account(std::int16_t rec);

    // MM/DD/YY of a shop day, eight spaces for none.
    const std::string& date_text(ShopDay day);

private:
    // Record rec of R's file; a number outside the file is damage.
    template <typename R>
    R record(std::int32_t rec);
    template <typename R>
    R master(std::int16_t rec);
    template <typename Owner>
    std::vector<OrderLine> walk(const LinkedList<SalesOrderLine, Owner>& chain, const Owner& owner,
                                std::int16_t owner_rec, std::int16_t (SalesOrderLine::*owner_of)() const);

    // The record count of a file, taken once (it costs a system call).
    template <typename R>
    std::int32_t count(std::optional<std::int32_t>& known);

    OpenFiles files_;
    std::optional<std::int32_t> line_count_;
    std::optional<std::int32_t> item_count_;
    std::unordered_map<ShopDay, std::string> dates_;
};

}  // namespace qk
