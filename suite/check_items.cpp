// The sorted item index and the chains hung from items, work orders and
// invoices.
#include <algorithm>

#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

void check_sort_index(const CheckData& d, const ItemNumbers& numbers, Problems& problems) {
    constexpr Field entry_no = field_named(ItemSortEntry::fields, "item_no");
    const auto items = static_cast<std::int32_t>(
        std::count_if(numbers.begin(), numbers.end(), [](std::string_view n) { return !n.empty(); }));
    std::string_view before;
    for (std::int32_t k = 0; k < d.sort_index.count(); ++k) {
        const ItemSortEntry& e = d.sort_index.records[static_cast<std::size_t>(k)];
        const std::string_view number = text_in(e, entry_no);
        const std::int32_t n = e.item_record();
        if (!d.items.in_range(n) || numbers[static_cast<std::size_t>(n)].empty() ||
            numbers[static_cast<std::size_t>(n)] != number) {
            problems.add({d.sort_index.name, k, std::string(field_name<ItemSortEntry>("item_record")),
                          "is " + std::to_string(n) + ", not the item " + quoted(e.item_no()),
                          "the record of the item " + quoted(e.item_no())});
            return;
        }
        if (k > 0 && number < before) {
            problems.add({d.sort_index.name, k, std::string(entry_no.name),
                          quoted(e.item_no()) + " comes after " + quoted(std::string(before)), "in ascending order"});
            return;
        }
        before = number;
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

}  // namespace

void check_item_indexes(const CheckData& d, bool sort_index_stale, Problems& problems) {
    if (!d.items.present) return;
    const ItemNumbers numbers = live_item_numbers(d);
    if (d.tree.present) check_item_tree(d, numbers, problems);
    if (d.sort_index.present && !sort_index_stale) check_sort_index(d, numbers, problems);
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
}

}  // namespace qk::suite
