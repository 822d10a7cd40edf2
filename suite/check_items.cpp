// The item indexes and the chains hung from items, work orders, invoices
// and classes.
#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The node a search for the key ends on, as the module searches: from
// node 0, smaller keys left, greater and equal right; -1 when the key is
// not found or the path leaves the file or runs longer than the tree has
// nodes.
std::int32_t search_tree(const Loaded<ItemTreeNode>& tree, const std::string& key) {
    std::int32_t k = 0;
    for (std::int32_t steps = 0; k >= 0 && k < tree.count() && steps <= tree.count(); ++steps) {
        const ItemTreeNode& node = tree.records[static_cast<std::size_t>(k)];
        const int order = key.compare(node.key());
        if (order == 0) return k;
        k = order < 0 ? node.left() : node.right();
        if (k == ItemTreeNode::none || k == 0) return -1;
    }
    return -1;
}

void check_tree(const CheckData& d, Problems& problems) {
    const std::string item_record(field_name<ItemTreeNode>("item_record"));
    for (std::int32_t n = 1; n < d.items.count(); ++n) {
        const ItemRecord& item = d.items.records[static_cast<std::size_t>(n)];
        if (!live_item(item)) continue;
        const std::int32_t k = search_tree(d.tree, item.item_no());
        if (k < 0) {
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("item_no")),
                          quoted(item.item_no()) + " is not found through " + d.tree.name,
                          "found at node " + std::to_string(n + 1)});
            continue;
        }
        const std::int32_t named = d.tree.records[static_cast<std::size_t>(k)].item_record();
        if (named == n) continue;
        // Items of the same number: the search finds the first of them.
        if (d.items.in_range(named) && d.items.records[static_cast<std::size_t>(named)].item_no() == item.item_no())
            continue;
        problems.add({d.tree.name, k, item_record,
                      "is " + std::to_string(named) + ", but the node's key " + quoted(item.item_no()) +
                          " is the number of " + ItemRecord::file_name + " record " + std::to_string(n),
                      std::to_string(n)});
    }
}

void check_sort_index(const CheckData& d, Problems& problems) {
    std::int32_t items = 0;
    for (std::int32_t n = 1; n < d.items.count(); ++n)
        if (live_item(d.items.records[static_cast<std::size_t>(n)])) ++items;
    const std::string item_no(field_name<ItemSortEntry>("item_no"));
    for (std::int32_t k = 0; k < d.sort_index.count(); ++k) {
        const ItemSortEntry& e = d.sort_index.records[static_cast<std::size_t>(k)];
        const std::int32_t n = e.item_record();
        if (!d.items.in_range(n) || !live_item(d.items.records[static_cast<std::size_t>(n)]) ||
            d.items.records[static_cast<std::size_t>(n)].item_no() != e.item_no()) {
            problems.add({d.sort_index.name, k, std::string(field_name<ItemSortEntry>("item_record")),
                          "is " + std::to_string(n) + ", not the item " + quoted(e.item_no()),
                          "the record of the item " + quoted(e.item_no())});
            return;
        }
        if (k > 0 && e.item_no() < d.sort_index.records[static_cast<std::size_t>(k - 1)].item_no()) {
            problems.add({d.sort_index.name, k, item_no,
                          quoted(e.item_no()) + " comes after " +
                              quoted(d.sort_index.records[static_cast<std::size_t>(k - 1)].item_no()),
                          "in ascending order"});
            return;
        }
    }
    if (d.sort_index.count() != items)
        problems.add({d.sort_index.name, -1, "", "holds " + std::to_string(d.sort_index.count()) + " entries",
                      std::to_string(items) + ", one for each item"});
}

template <typename R, typename Owner, typename OwnerOf>
void check_owned_chains(Problems& problems, const LinkedList<R, Owner>& chain,
                        const ChainNames& names, const Loaded<Owner>& owners, const Loaded<R>& members,
                        OwnerOf owner_of) {
    if (!owners.present || !members.present) return;
    Reached reached(members.records.size(), 0);
    const auto live = [](const R& r) { return !is_free_record(r); };
    auto owner_live = [&](std::int32_t n) {
        if (!owners.in_range(n)) return false;
        if constexpr (std::is_same_v<Owner, ItemRecord>)
            return live_item(owners.records[static_cast<std::size_t>(n)]);
        else
            return !is_free_record(owners.records[static_cast<std::size_t>(n)]);
    };
    for (std::int32_t n = 1; n < owners.count(); ++n)
        if (owner_live(n))
            check_chain(problems, chain, names, n, owners.records[static_cast<std::size_t>(n)], n, members, reached,
                        owner_of, live, owner_live);
    check_unreached(problems, members, reached, names.owner_field, names.owner_file, owner_of, live, owner_live);
}

void check_volume_discounts(const CheckData& d, Problems& problems) {
    if (!d.items.present || !d.volume_discounts.present) return;
    for (std::int32_t n = 1; n < d.items.count(); ++n) {
        const ItemRecord& item = d.items.records[static_cast<std::size_t>(n)];
        const std::int32_t link = item.volume_discount_link();
        if (!live_item(item) || link == 0) continue;
        const bool fits = d.volume_discounts.in_range(link) &&
                          d.volume_discounts.records[static_cast<std::size_t>(link)].item_no() == item.item_no();
        if (!fits)
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("volume_discount_link")),
                          "is " + std::to_string(link) + ", not a table of the item " + quoted(item.item_no()),
                          "0 or the " + std::string(VolumeDiscountRecord::file_name) + " record of the item"});
    }
}

}  // namespace

void check_item_indexes(const CheckData& d, bool sort_index_stale, Problems& problems) {
    if (!d.items.present) return;
    if (d.tree.present) check_tree(d, problems);
    if (d.sort_index.present && !sort_index_stale) check_sort_index(d, problems);
}

void check_item_links(const CheckData& d, Problems& problems) {
    using S = StructureLinkRecord;
    using A = AllocationRecord;
    check_owned_chains(problems, parent_structure_chain,
                       {ItemRecord::file_name, field_name<ItemRecord>("first_structure_link"), S::file_name,
                        field_name<S>("prev_in_parent"), field_name<S>("next_in_parent"),
                        field_name<S>("parent_item_rec")},
                       d.items, d.structure, [](const S& s) { return s.parent_item_rec(); });
    check_owned_chains(problems, component_structure_chain,
                       {ItemRecord::file_name, field_name<ItemRecord>("first_where_used_link"), S::file_name,
                        field_name<S>("prev_in_component"), field_name<S>("next_in_component"),
                        field_name<S>("component_item_rec")},
                       d.items, d.structure, [](const S& s) { return s.component_item_rec(); });
    check_owned_chains(problems, work_order_allocation_chain,
                       {WorkOrderRecord::file_name, field_name<WorkOrderRecord>("first_allocation_link"), A::file_name,
                        field_name<A>("prev_in_wo"), field_name<A>("next_in_wo"), field_name<A>("wo_rec")},
                       d.work_orders, d.allocations, [](const A& a) { return a.wo_rec(); });
    check_owned_chains(problems, item_allocation_chain,
                       {ItemRecord::file_name, field_name<ItemRecord>("first_allocation_link"), A::file_name,
                        field_name<A>("prev_in_item"), field_name<A>("next_in_item"), field_name<A>("item_rec")},
                       d.items, d.allocations, [](const A& a) { return a.item_rec(); });
    check_owned_chains(problems, invoice_line_chain,
                       {InvoiceHeader::file_name, field_name<InvoiceHeader>("first_line_link"), InvoiceLine::file_name,
                        field_name<InvoiceLine>("prev_line_link"), field_name<InvoiceLine>("next_line_link"),
                        field_name<InvoiceLine>("invoice_rec")},
                       d.invoices, d.invoice_lines, [](const InvoiceLine& l) { return l.invoice_rec(); });
    check_volume_discounts(d, problems);
}

}  // namespace qk::suite
