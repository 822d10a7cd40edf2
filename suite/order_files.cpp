/*
 * Turns orders collected in memory into chained header, line and text records and writes them as
 * the order files of one data directory. order() and free_header() just queue entries; write()
 * works out record numbers and links, a record's number being the size of its vector before the
 * push. Lines are chained to their order as they are built and to their items afterwards, from a
 * map of item to line records. If there is an inventory line, QKITEM.DAT must exist when write()
 * runs, which stores the chain heads there last.
 */
#include "suite/order_files.h"

#include <map>

#include "records/item.h"
#include "suite/free_list_file.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// The inventory lines of one item, as line records in chain order.
using ItemChains = std::map<std::int16_t, std::vector<std::int16_t>>;

void link_item_chains(std::vector<SalesOrderLine>& lines, const ItemChains& chains) {
    for (const auto& [item, recs] : chains) {
        for (std::size_t i = 0; i < recs.size(); ++i) {
            SalesOrderLine& line = lines[static_cast<std::size_t>(recs[i])];
            line.set_prev_item_line_link(i == 0 ? 0 : recs[i - 1]);
            line.set_next_item_line_link(i + 1 == recs.size() ? 0 : recs[i + 1]);
        }
    }
}

void write_item_heads(const std::string& data_dir, const ItemChains& chains) {
    const std::string path = in_dir(data_dir, "QKITEM.DAT");
    std::vector<ItemRecord> items = read_records<ItemRecord>(path);
    for (const auto& [item, recs] : chains) {
        // Record 0 is reserved, so it is refused like a number past the end. The throw comes
        // before the rewrite and leaves QKITEM.DAT as it was, but the order files are on disk by
        // then.
        if (item < 1 || static_cast<std::size_t>(item) >= items.size())
            throw SuiteError("no item record " + std::to_string(item) + " in " + path);
        items[static_cast<std::size_t>(item)].set_first_so_line_link(recs.front());
    }
    write_records(path, items);
}

}  // namespace

OrderFiles::OrderFiles(std::string data_dir) : data_dir_(std::move(data_dir)) {}

std::int16_t OrderFiles::order(SalesOrderHeader header, const std::vector<LineSpec>& lines) {
    orders_.push_back(Order{header, lines});
    // Record 0 goes first in the file, so the count after the push is the record number: 1 for the
    // first entry, free headers counted too.
    return static_cast<std::int16_t>(orders_.size());
}

OrderFiles& OrderFiles::free_header() {
    orders_.emplace_back();
    return *this;
}

OrderFiles& OrderFiles::header_zero(const SalesOrderHeader& header) {
    header_zero_ = header;
    return *this;
}

void OrderFiles::write() const {
    std::vector<SalesOrderHeader> headers{header_zero_.value_or(SalesOrderHeader::reserved())};
    std::vector<SalesOrderLine> lines{SalesOrderLine::reserved()};
    std::vector<NonInventoryRecord> texts{NonInventoryRecord::reserved()};
    ItemChains chains;
    for (const std::optional<Order>& order : orders_) {
        const auto header_rec = static_cast<std::int16_t>(headers.size());
        SalesOrderHeader header = order ? order->header : SalesOrderHeader{};
        std::int16_t line_no = 0;
        std::int16_t previous = 0;
        for (const LineSpec& spec : order ? order->lines : std::vector<LineSpec>{}) {
            const auto rec = static_cast<std::int16_t>(lines.size());
            SalesOrderLine line;
            line.set_so_rec(header_rec);
            line.set_item_rec(spec.item_rec);
            if (spec.item_rec == 0) {
                NonInventoryRecord text;
                text.set_item_no(spec.item_no);
                text.set_description(spec.description);
                line.set_nonstock_rec(static_cast<std::int16_t>(texts.size()));
                texts.push_back(text);
            } else {
                chains[spec.item_rec].push_back(rec);
            }
            line_no = spec.line_no != 0 ? spec.line_no : static_cast<std::int16_t>(line_no + 1);
            line.set_line_no(line_no);
            line.set_unit_price(spec.unit_price);
            line.set_qty_ordered(spec.qty_ordered);
            line.set_qty_shipped(spec.qty_shipped);
            line.set_shipped_day(spec.shipped_day);
            line.set_due_day(header.due_day());
            line.set_discount_applies(spec.discount_applies);
            line.set_prev_line_link(previous);
            if (previous == 0)
                header.set_first_line_link(rec);
            else
                lines[static_cast<std::size_t>(previous)].set_next_line_link(rec);
            previous = rec;
            lines.push_back(line);
        }
        // Pushed after its lines, since first_line_link is set on this local copy.
        headers.push_back(header);
    }
    link_item_chains(lines, chains);
    write_records(in_dir(data_dir_, "QKSON.DAT"), headers);
    write_records(in_dir(data_dir_, "QKSOLN.DAT"), lines);
    write_records(in_dir(data_dir_, "QKSONI.DAT"), texts);
    write_free_list(in_dir(data_dir_, "QKSLNPTR.DAT"), {});
    // Without an inventory line the item file is not opened, so it may be missing.
    if (!chains.empty()) write_item_heads(data_dir_, chains);
}

}  // namespace qk::suite
