#pragma once

// The reads of one report or print run over the order files and the records
// they name. Each file is opened once, when it is first needed, and closed
// when the reader goes at the end of the operation; each header, master
// record, item, non-inventory record and date text is read once. Nothing is
// written through it.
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

#include "frame/item_record.h"
#include "frame/module.h"
#include "masters/master_records.h"
#include "orders/order_chains.h"
#include "orders/sales_order_records.h"
#include "platform/record_file.h"
#include "ui/dates.h"

namespace qk {

// One file of the reader with the records read from it so far. Records are
// read in blocks of about 8 KB, the block of a record on its first use, so
// a walk through neighbouring records costs one read per block.
template <typename Record>
class CachedRecords {
public:
    explicit CachedRecords(const char* file_name) : file_name_(file_name) {}

    const char* file_name() const { return file_name_; }
    // The number of records of the file (the file is opened).
    std::int32_t count(Module& m);
    // Record rec; a number outside the file is damage. Record 0 is read
    // like any other.
    const Record& get(Module& m, std::int32_t rec);

private:
    static constexpr std::int32_t block_records = Record::size >= 8192 ? 1 : 8192 / Record::size;

    RecordFile& file(Module& m);
    void read_block(Module& m, std::size_t block);

    const char* file_name_;
    std::optional<RecordFile> file_;
    std::int32_t count_ = 0;
    std::vector<std::vector<Record>> blocks_;  // empty: not read yet
};

class OrderReader {
public:
    explicit OrderReader(Module& m);

    Module& module() { return m_; }

    // QKSON.DAT: its record count and live header rec (1 and up). A free
    // header is damage: a line or a choice names an order that is gone.
    std::int32_t header_count() { return headers_.count(m_); }
    const SalesOrderHeader& header(std::int16_t rec);

    // The lines of the order in header record header_rec, in chain order;
    // each must name that order.
    std::vector<OrderLine> order_lines(std::int16_t header_rec, const SalesOrderHeader& header);
    // The lines of the item in item record item_rec over all orders, in
    // chain order; each must name that item.
    std::vector<OrderLine> item_lines(std::int16_t item_rec, const ItemRecord& item);

    // QKITEM.DAT.
    std::int32_t item_count() { return items_.count(m_); }
    const ItemRecord& item(std::int16_t rec);
    // QKSONI.DAT; record 0 (a line without one) gives empty texts.
    const NonInventoryRecord& nonstock(std::int16_t rec);

    // The master records an order names. Record 0 ("none") is an empty
    // record; the file is then not opened.
    const CustomerRecord& customer(std::int16_t rec);
    const TermsRecord& terms(std::int16_t rec);
    const SalesTaxRecord& sales_tax(std::int16_t rec);
    const SalespersonRecord& salesperson(std::int16_t rec);
    const MarketingAccountRecord& account(std::int16_t rec);

    // MM/DD/YY of a shop day, eight spaces for none.
    const std::string& date_text(ShopDay day);

private:
    template <typename Record>
    const Record& master(CachedRecords<Record>& file, std::int16_t rec);
    std::vector<OrderLine> walk(std::int16_t first, bool item_chain, std::int16_t owner);

    Module& m_;
    CachedRecords<SalesOrderHeader> headers_;
    CachedRecords<ItemRecord> items_;
    CachedRecords<NonInventoryRecord> nonstock_;
    CachedRecords<CustomerRecord> customers_;
    CachedRecords<TermsRecord> terms_;
    CachedRecords<SalesTaxRecord> taxes_;
    CachedRecords<SalespersonRecord> salespersons_;
    CachedRecords<MarketingAccountRecord> accounts_;
    CachedRecords<SalesOrderLine> lines_;
    std::unordered_map<ShopDay, std::string> dates_;
};

}  // namespace qk
