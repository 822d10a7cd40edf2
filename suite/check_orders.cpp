// Orders, their lines and the items' line chains.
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
bool live_item_rec(const CheckData& d, std::int32_t n) {
    return d.items.in_range(n) && live_item(d.items.records[static_cast<std::size_t>(n)]);
}

void check_order_chains(const CheckData& d, Problems& problems) {
    Reached reached(d.lines.records.size(), 0);
    const auto line_live = [](const Line& l) { return !l.is_free(); };
    for (std::int32_t n = 1; n < d.orders.count(); ++n) {
        const Header& order = d.orders.records[static_cast<std::size_t>(n)];
        if (order.is_free()) continue;
        check_chain(problems, order_line_chain, order_names, n, order, n, d.lines, reached,
                    [](const Line& l) { return l.so_rec(); }, line_live, [&](std::int32_t o) { return live_order(d, o); });
    }
    check_unreached(problems, d.lines, reached, order_names.owner_field, Header::file_name,
                    [](const Line& l) { return l.so_rec(); }, line_live,
                    [&](std::int32_t o) { return live_order(d, o); });
    if (problems.any_in(Line::file_name) || problems.any_in(Header::file_name)) return;
    for (std::int32_t n = 1; n < d.orders.count(); ++n) {
        const Header& order = d.orders.records[static_cast<std::size_t>(n)];
        if (!order.is_free()) check_order_totals(d, n, order, problems);
    }
}

// The whole units a line holds on order: its ordered quantity truncated,
// less its shipped quantity, truncated again, each held within int32 as
// the module holds them; a return (ordered not positive) holds none.
std::int64_t open_units(const Line& line) {
    if (!(line.qty_ordered() > 0)) return 0;
    return whole_units(static_cast<double>(whole_units(line.qty_ordered())) - static_cast<double>(line.qty_shipped()));
}

void check_item_line_chains(const CheckData& d, Problems& problems) {
    Reached reached(d.lines.records.size(), 0);
    const auto inventory_line = [](const Line& l) { return !l.is_free() && l.item_rec() != 0; };
    std::vector<std::int64_t> open(d.items.records.size(), 0);
    for (const Line& line : d.lines.records)
        if (inventory_line(line) && live_item_rec(d, line.item_rec()))
            open[static_cast<std::size_t>(line.item_rec())] += open_units(line);
    for (std::int32_t n = 1; n < d.items.count(); ++n) {
        const ItemRecord& item = d.items.records[static_cast<std::size_t>(n)];
        if (!live_item(item)) continue;
        check_chain(problems, item_line_chain, item_names, n, item, n, d.lines, reached,
                    [](const Line& l) { return l.item_rec(); }, inventory_line,
                    [&](std::int32_t i) { return live_item_rec(d, i); });
        const std::int64_t want = open[static_cast<std::size_t>(n)];
        if (item.qty_on_sales_orders() != want)
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("qty_on_sales_orders")),
                          "is " + std::to_string(item.qty_on_sales_orders()) + ", not the open quantity of its lines",
                          std::to_string(want)});
    }
    check_unreached(problems, d.lines, reached, item_names.owner_field, ItemRecord::file_name,
                    [](const Line& l) { return l.item_rec(); }, inventory_line,
                    [&](std::int32_t i) { return live_item_rec(d, i); });
}

}  // namespace

void check_orders(const CheckData& d, Problems& problems) {
    if (!d.orders.present || !d.lines.present) return;
    check_order_chains(d, problems);
    if (d.items.present) check_item_line_chains(d, problems);
}

}  // namespace qk::suite
