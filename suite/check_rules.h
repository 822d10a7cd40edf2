#pragma once

// The rules `qksuite check` holds the files of a data directory to. Each
// adds what it finds to the problems; none writes anything.

#include <cstdint>
#include <string_view>
#include <vector>

#include "suite/check_data.h"
#include "suite/check_problems.h"

namespace qk::suite {

// Record sizes, reserved records 0 and the free-record lists.
void check_file_shapes(const CheckData& d, Problems& problems);
// Orders and their lines both ways, the items' line chains, the items'
// qty_on_sales_orders and the orders' line totals.
void check_orders(const CheckData& d, const ItemTable& items, Problems& problems);
// What each item's qty_on_sales_orders must hold: the open units of its
// live order lines, by item record (0 for the records that are no live
// item).
std::vector<std::int64_t> open_quantities(const CheckData& d, const ItemTable& items);
// Whether an order's total is its price - discount + sales tax + shipping,
// to half a cent: then check_order_totals finds nothing.
bool order_adds_up(const SalesOrderHeader& order);
// The money of an order whose chain of lines is sound (price, discount,
// sales tax and total) against the order totals of its lines.
void check_order_totals(const CheckData& d, std::int32_t rec, const SalesOrderHeader& order, Problems& problems);
// The item search tree and, unless it is marked stale, QKIDX1.DAT.
void check_item_indexes(const CheckData& d, const ItemTable& items, bool sort_index_stale, Problems& problems);
// The item search tree QKIDX2.DAT finding every item.
void check_item_tree(const CheckData& d, const ItemTable& items, Problems& problems);
// Product structure, work order allocations and invoice lines.
void check_item_links(const CheckData& d, const ItemTable& items, Problems& problems);
// The single links of items: sales order items and their orders both
// ways, work orders, volume discount tables both ways.
void check_item_references(const CheckData& d, const ItemTable& items, Problems& problems);
// The class lists of QKCL.DAT through the items.
void check_class_lists(const CheckData& d, const ItemTable& items, Problems& problems);
// Each salesperson's commission against the commission formula.
void check_commissions(const CheckData& d, Problems& problems);

// A live member that no chain reached: its owner field names a record that
// is not a live owner, or the owner's chain does not hold it.
// The members are those of the file named member_file, by record number
// (the records, or what the check needs of them).
template <typename M, typename OwnerOf, typename Live, typename OwnerLive>
void check_unreached(Problems& problems, std::string_view member_file, std::span<const M> members,
                     const std::vector<std::int32_t>& reached, std::string_view field, std::string_view owner_file,
                     OwnerOf owner_of, Live live, OwnerLive owner_live) {
    for (std::size_t n = 1; n < members.size(); ++n) {
        const M& member = members[n];
        if (!live(member) || reached[n] != 0) continue;
        const std::int32_t owner = owner_of(member);
        if (owner == 0) continue;
        const auto rec = static_cast<std::int32_t>(n);
        if (!owner_live(owner))
            problems.add({std::string(member_file), rec, std::string(field),
                          "is " + std::to_string(owner) + ", not a live record of " + std::string(owner_file),
                          "a live record of " + std::string(owner_file)});
        else
            problems.add({std::string(member_file), rec, std::string(field),
                          "is " + std::to_string(owner) + ", but the record is not on that record's chain",
                          "on the chain of " + std::string(owner_file) + " record " + std::to_string(owner)});
    }
}
template <typename R, typename OwnerOf, typename Live, typename OwnerLive>
void check_unreached(Problems& problems, const Loaded<R>& members, const std::vector<std::int32_t>& reached,
                     std::string_view field, std::string_view owner_file, OwnerOf owner_of, Live live,
                     OwnerLive owner_live) {
    check_unreached(problems, members.name, members.records, reached, field, owner_file, owner_of, live, owner_live);
}

}  // namespace qk::suite
