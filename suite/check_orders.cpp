// Orders, their lines and the items' line chains.
#include <algorithm>
#include <cmath>

#include "orders/quantities.h"
#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

using Header = SalesOrderHeader;
using Line = SalesOrderLine;

constexpr ChainNames order_names{Header::file_name,
                                 field_name<Header>("first_line_link"),
                                 Line::file_name,
                                 field_name<Line>("prev_line_link"),
                                 field_name<Line>("next_line_link"),
                                 field_name<Line>("so_rec")};
constexpr ChainNames item_names{ItemRecord::file_name,
                                field_name<ItemRecord>("first_so_line_link"),
                                Line::file_name,
                                field_name<Line>("prev_item_line_link"),
                                field_name<Line>("next_item_line_link"),
                                field_name<Line>("item_rec")};

bool live_order(const CheckData& d, std::int32_t n) {
    return d.orders.in_range(n) && !d.orders.records[static_cast<std::size_t>(n)].is_free();
}
bool live_item_rec(const ItemTable& items, std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) < items.size() && items[static_cast<std::size_t>(n)].live;
}

// What the chain walks read of each order line, gathered in one pass over
// QKSOLN.DAT; the rules read the lines only there. Chosen for speed: an
// item's lines lie anywhere in the file, so the walk of its chain reads
// them in no order, and 14 bytes a line stay in the cache where the 48-byte
// records do not.
struct LineFacts {
    bool live = false;
    std::int16_t so_rec = 0;
    std::int16_t item_rec = 0;
    std::int16_t prev_line_link = 0;
    std::int16_t next_line_link = 0;
    std::int16_t prev_item_line_link = 0;
    std::int16_t next_item_line_link = 0;
};

// The whole units a line holds on order: its ordered quantity truncated,
// less its shipped quantity, truncated again, each held within int32 as
// the module holds them; a return (ordered not positive) holds none.
std::int64_t open_units(const Line& line) {
    if (!(line.qty_ordered() > 0)) return 0;
    return qk::open_units(line.qty_ordered(), line.qty_shipped());
}

// The facts of every line, and the open units of the lines of each item
// record (open_quantities), from the one pass over QKSOLN.DAT.
struct LineTable {
    std::vector<LineFacts> lines;
    std::vector<std::int64_t> open_by_item;
};

// The open units are summed for every item record a line names, then
// cleared for those that are no live item: one look at each item rather
// than one for each line.
LineTable line_table(const Loaded<Line>& lines, const ItemTable& items) {
    LineTable table{std::vector<LineFacts>(lines.records.size()), std::vector<std::int64_t>(items.size(), 0)};
    for (std::size_t n = 0; n < table.lines.size(); ++n) {
        const Line& l = lines.records[n];
        LineFacts& facts = table.lines[n];
        facts.live = !l.is_free();
        facts.so_rec = l.so_rec();
        facts.item_rec = l.item_rec();
        facts.prev_line_link = l.prev_line_link();
        facts.next_line_link = l.next_line_link();
        facts.prev_item_line_link = l.prev_item_line_link();
        facts.next_item_line_link = l.next_item_line_link();
        if (facts.live && facts.item_rec >= 1 && static_cast<std::size_t>(facts.item_rec) < items.size())
            table.open_by_item[static_cast<std::size_t>(facts.item_rec)] += open_units(l);
    }
    for (std::size_t n = 0; n < items.size(); ++n)
        if (!items[n].live) table.open_by_item[n] = 0;
    return table;
}

// The links of a line on its order's chain and on its item's.
struct OrderLinks {
    static std::int32_t prev(const LineFacts& l) { return l.prev_line_link; }
    static std::int32_t next(const LineFacts& l) { return l.next_line_link; }
};
struct ItemLinks {
    static std::int32_t prev(const LineFacts& l) { return l.prev_item_line_link; }
    static std::int32_t next(const LineFacts& l) { return l.next_item_line_link; }
};

void check_order_chains(const CheckData& d, std::span<const LineFacts> lines, Problems& problems) {
    Reached reached(lines.size(), 0);
    const auto line_live = [](const LineFacts& l) { return l.live; };
    // The orders whose money does not add up, found in the same pass: their
    // totals are looked at once the chains are found sound.
    std::vector<std::int32_t> to_total;
    for (std::int32_t n = 1; n < d.orders.count(); ++n) {
        const Header& order = d.orders.records[static_cast<std::size_t>(n)];
        if (order.is_free()) continue;
        if (!order_adds_up(order)) to_total.push_back(n);
        check_chain(
            problems, OrderLinks{}, order_names, n, (order.*order_line_chain.head)(), n, lines, reached,
            [](const LineFacts& l) { return l.so_rec; }, line_live, [&](std::int32_t o) { return live_order(d, o); });
    }
    check_unreached(
        problems, d.lines.name, lines, reached, order_names.owner_field, Header::file_name,
        [](const LineFacts& l) { return l.so_rec; }, line_live, [&](std::int32_t o) { return live_order(d, o); });
    if (problems.any_in(Line::file_name) || problems.any_in(Header::file_name)) return;
    for (const std::int32_t n : to_total)
        check_order_totals(d, n, d.orders.records[static_cast<std::size_t>(n)], problems);
}

// A line on an item's chain: a live line that names an item.
constexpr auto inventory_line = [](const LineFacts& l) { return l.live && l.item_rec != 0; };

void check_item_line_chains(const CheckData& d, const ItemTable& items, const LineTable& table, Problems& problems) {
    const std::span<const LineFacts> lines = table.lines;
    const std::vector<std::int64_t>& open = table.open_by_item;
    Reached reached(lines.size(), 0);
    const auto count = static_cast<std::int32_t>(items.size());
    for (std::int32_t n = 1; n < count; ++n) {
        if (n + chain_lookahead < count)
            prefetch_head(lines, reached, items[static_cast<std::size_t>(n + chain_lookahead)].first_so_line_link);
        const ItemFacts& item = items[static_cast<std::size_t>(n)];
        if (!item.live) continue;
        check_chain(
            problems, ItemLinks{}, item_names, n, item.first_so_line_link, n, lines, reached,
            [](const LineFacts& l) { return l.item_rec; }, inventory_line,
            [&](std::int32_t i) { return live_item_rec(items, i); });
        const std::int64_t want = open[static_cast<std::size_t>(n)];
        if (item.qty_on_sales_orders != want)
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("qty_on_sales_orders")),
                          "is " + std::to_string(item.qty_on_sales_orders) + ", not the open quantity of its lines",
                          std::to_string(want)});
    }
    check_unreached(
        problems, d.lines.name, lines, reached, item_names.owner_field, ItemRecord::file_name,
        [](const LineFacts& l) { return l.item_rec; }, inventory_line,
        [&](std::int32_t i) { return live_item_rec(items, i); });
}

}  // namespace

std::vector<std::int64_t> open_quantities(const CheckData& d, const ItemTable& items) {
    return line_table(d.lines, items).open_by_item;
}

void check_orders(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!d.orders.present || !d.lines.present) return;
    const LineTable table = line_table(d.lines, items);
    check_order_chains(d, table.lines, problems);
    if (d.items.present) check_item_line_chains(d, items, table, problems);
}

}  // namespace qk::suite
