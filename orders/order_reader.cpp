/*
 * Reads orders and the records they name for one run, going to chain_damaged when a number does
 * not lead where it should. The file reads pass through record, which treats a number outside the
 * file as damage. One walk serves the line chains of orders and of items, and master lets 0 stand
 * for no record. Counts and date texts are kept once known.
 */
#include "orders/order_reader.h"

#include "orders/file_faults.h"
#include "platform/chain_walk.h"

namespace qk {

template <typename R>
R OrderReader::record(std::int32_t rec) {
    const std::optional<R> found = files_.record<R>(rec);
    // chain_damaged must not return: found is empty here and is dereferenced next.
    if (!found) chain_damaged(module(), R::file_name, rec);
    return *found;
}

// Each R needs a member of its own for known, since a count once stored is returned without
// looking at the file again.
template <typename R>
std::int32_t OrderReader::count(std::optional<std::int32_t>& known) {
    if (!known) known = files_.read<R>().count();
    return *known;
}

SalesOrderHeader OrderReader::header(std::int16_t rec) {
    // Record 0 is the reserved record, never an order.
    if (rec < 1) chain_damaged(module(), SalesOrderHeader::file_name, rec);
    const SalesOrderHeader h = record<SalesOrderHeader>(rec);
    if (h.is_free()) chain_damaged(module(), SalesOrderHeader::file_name, rec);
    return h;
}

// The chain's lines as the reader holds them, each checked to belong to the
// owner in record owner_rec: a line of another order or item (or a free
// one) means the chain was cut and joined wrongly.
template <typename Owner>
std::vector<OrderLine> OrderReader::walk(const LinkedList<SalesOrderLine, Owner>& chain, const Owner& owner,
                                         std::int16_t owner_rec, std::int16_t (SalesOrderLine::*owner_of)() const) {
    std::vector<OrderLine> out;
    const std::int32_t first = (owner.*chain.head)();
    if (first == 0) return out;
    // A chain without repeats cannot be longer than the number of line records, which gives the
    // guard its limit against a chain that loops.
    ChainWalk guard(count<SalesOrderLine>(line_count_));
    std::int32_t link = first;
    while (guard.follow(link)) {
        const SalesOrderLine line = record<SalesOrderLine>(link);
        // Checked before the line is kept or its link followed, so a foreign line never leads the
        // walk into another chain.
        if ((line.*owner_of)() != owner_rec || line.is_free()) chain_damaged(module(), SalesOrderLine::file_name, link);
        out.push_back({static_cast<std::int16_t>(link), line});
        link = (line.*chain.next)();
    }
    // The loop also stops on damage, so it has to be asked for here; otherwise a partial list
    // would pass as the whole chain.
    if (guard.damaged()) chain_damaged(module(), SalesOrderLine::file_name, link);
    return out;
}

std::vector<OrderLine> OrderReader::order_lines(std::int16_t header_rec, const SalesOrderHeader& header) {
    return walk(order_line_chain, header, header_rec, &SalesOrderLine::so_rec);
}

std::vector<OrderLine> OrderReader::item_lines(std::int16_t item_rec, const ItemRecord& item) {
    return walk(item_line_chain, item, item_rec, &SalesOrderLine::item_rec);
}

std::int32_t OrderReader::item_count() { return count<ItemRecord>(item_count_); }

ItemRecord OrderReader::item(std::int16_t rec) {
    // Record 0 is the suite's, never an item of a line.
    if (rec < 1) chain_damaged(module(), ItemRecord::file_name, rec);
    return record<ItemRecord>(rec);
}

NonInventoryRecord OrderReader::nonstock(std::int16_t rec) {
    return rec == 0 ? NonInventoryRecord{} : record<NonInventoryRecord>(rec);
}

template <typename R>
R OrderReader::master(std::int16_t rec) {
    return rec == 0 ? R{} : record<R>(rec);
}

CustomerRecord OrderReader::customer(std::int16_t rec) { return master<CustomerRecord>(rec); }
TermsRecord OrderReader::terms(std::int16_t rec) { return master<TermsRecord>(rec); }
SalesTaxRecord OrderReader::sales_tax(std::int16_t rec) { return master<SalesTaxRecord>(rec); }
SalespersonRecord OrderReader::salesperson(std::int16_t rec) { return master<SalespersonRecord>(rec); }
MarketingAccountRecord OrderReader::account(std::int16_t rec) { return master<MarketingAccountRecord>(rec); }

// The reference stays valid while the reader lives, because an unordered_map does not move its
// elements when it grows.
const std::string& OrderReader::date_text(ShopDay day) {
    auto found = dates_.find(day);
    if (found == dates_.end()) found = dates_.emplace(day, ui::shop_day_to_text(module().display, day)).first;
    return found->second;
}

}  // namespace qk
