// The sorted item index and the chains hung from items, work orders and
// invoices.
#include <algorithm>
#include <numeric>
#include <vector>

#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

// Holds two kinds of check: one compares the sorted index with the item table entry by entry, the
// other walks linked chains from their owners. check_item_chains and check_record_chains differ
// only in where they find the owners and chain heads, the item table or the records of a loaded
// file. Both pass these as callables to check_owned_chains, which walks the chains and then looks
// for members left over. A check whose file is absent is skipped without a problem, and findings
// go to the shared problems list.
constexpr Field entry_no = field_named(ItemSortEntry::fields, "item_no");
// key_in copies 16 bytes whatever the field's width, so a field of another width would give a
// wrong key.
static_assert(entry_no.width == sizeof(TextKey));

// Stops at the first bad entry, so one call adds at most one problem. Equal neighbouring numbers
// pass; only a descent is reported.
void check_sort_index(const CheckData& d, const ItemTable& items, Problems& problems) {
    const auto live_items = static_cast<std::int32_t>(items.live_count());
    TextKey before;
    for (std::int32_t k = 0; k < d.sort_index.count(); ++k) {
        const ItemSortEntry& e = d.sort_index.records[static_cast<std::size_t>(k)];
        const TextKey number = key_in(e, entry_no);
        const std::int32_t n = e.item_record();
        // The range tests must come first, as live_numbered indexes the table unchecked. It also
        // refuses a number whose first byte is 0 or 1, so an empty entry fails even where it
        // equals the zero key of an item that is not live.
        if (n < 1 || static_cast<std::size_t>(n) >= items.size() ||
            !items.live_numbered(static_cast<std::size_t>(n), number)) {
            problems.add({d.sort_index.name, k, std::string(field_name<ItemSortEntry>("item_record")),
                          "is " + std::to_string(n) + ", not the item " + quoted(e.item_no()),
                          "the record of the item " + quoted(e.item_no())});
            return;
        }
        // The order is that of bytes, not of numeric values: "A10" sorts before "A9" because '1'
        // is less than '9', so A9 followed by A10 is reported at the entry of A10.
        if (k > 0 && number < before) {
            const std::string earlier = d.sort_index.records[static_cast<std::size_t>(k - 1)].item_no();
            problems.add({d.sort_index.name, k, std::string(entry_no.name),
                          quoted(e.item_no()) + " comes after " + quoted(earlier), "in ascending order"});
            return;
        }
        before = number;
    }
    // Reached only when every entry has passed, so it finds items the index lacks: 4 good entries
    // for 5 live items are reported here. The record is -1 because no single entry is to blame.
    if (d.sort_index.count() != live_items)
        problems.add({d.sort_index.name, -1, "", "holds " + std::to_string(d.sort_index.count()) + " entries",
                      std::to_string(live_items) + ", one for each item"});
}

// Every chain of the owners' records, then the members no chain reached.
// owners are the owner records that may head a chain, in ascending order;
// head_of(n) is the head link of owner record n, owner_live(n) whether it
// is a live owner.
template <typename R, typename Owner, typename Owners, typename HeadOf, typename OwnerLive, typename OwnerOf>
void check_owned_chains(Problems& problems, const LinkedList<R, Owner>& chain, const ChainNames& names,
                        const Owners& owners, HeadOf head_of, OwnerLive owner_live, const Loaded<R>& members,
                        OwnerOf owner_of) {
    if (!members.present) return;
    // One mark for each member record, shared by the walks of all owners and fresh for each kind
    // of chain, so a file whose records lie on two kinds of chain starts unmarked each time.
    Reached reached(members.records.size(), 0);
    const auto live = [](const R& r) { return !is_free_record(r); };
    for (const std::int32_t n : owners)
        if (owner_live(n))
            check_chain(problems, chain, names, n, head_of(n), n, members, reached, owner_of, live, owner_live);
    // Has to follow the whole loop: before the last owner is walked, members of later chains would
    // still count as unreached.
    check_unreached(problems, members, reached, names.owner_field, names.owner_file, owner_of, live, owner_live);
}

// The chains hung from items, whose heads the item table holds: only the
// items with links are looked at.
template <typename R, typename OwnerOf>
void check_item_chains(Problems& problems, const LinkedList<R, ItemRecord>& chain, const ChainNames& names,
                       const CheckData& d, const ItemTable& items, std::int16_t ItemFacts::*head,
                       const Loaded<R>& members, OwnerOf owner_of) {
    if (!d.items.present) return;
    // Checks the range before indexing, since the chain checks receive this test too and may ask
    // about numbers that did not come from linked().
    const auto live = [&items](std::int32_t n) {
        return n >= 1 && static_cast<std::size_t>(n) < items.size() && items[static_cast<std::size_t>(n)].live;
    };
    // Has no range check of its own; check_owned_chains calls it only after the live test has
    // accepted n.
    const auto head_of = [&items, head](std::int32_t n) { return items[static_cast<std::size_t>(n)].*head; };
    check_owned_chains(problems, chain, names, items.linked(), head_of, live, members, owner_of);
}

// The chains hung from the records of another file.
template <typename R, typename Owner, typename OwnerOf>
void check_record_chains(Problems& problems, const LinkedList<R, Owner>& chain, const ChainNames& names,
                         const Loaded<Owner>& owners, const Loaded<R>& members, OwnerOf owner_of) {
    if (!owners.present) return;
    const auto live = [&owners](std::int32_t n) {
        return owners.in_range(n) && !is_free_record(owners.records[static_cast<std::size_t>(n)]);
    };
    const auto head_of = [&owners, &chain](std::int32_t n) {
        return (owners.records[static_cast<std::size_t>(n)].*chain.head)();
    };
    // Owners are records 1 to count - 1, so a count of 4 gives 1, 2, 3. Without the max, a count
    // of 0 would turn -1 into a huge size.
    std::vector<std::int32_t> records(static_cast<std::size_t>(std::max(owners.count() - 1, 0)));
    std::iota(records.begin(), records.end(), 1);
    check_owned_chains(problems, chain, names, records, head_of, live, members, owner_of);
}

}  // namespace

// A stale sorted index is skipped, but the tree is still checked.
void check_item_indexes(const CheckData& d, const ItemTable& items, bool sort_index_stale, Problems& problems) {
    if (!d.items.present) return;
    if (d.tree.present) check_item_tree(d, items, problems);
    if (d.sort_index.present && !sort_index_stale) check_sort_index(d, items, problems);
}

// In each call the chain, the names, the head and the owner function must describe the same links.
// The names are given by position, so two swapped field names could compile and blame the wrong
// field.
void check_item_links(const CheckData& d, const ItemTable& items, Problems& problems) {
    using S = StructureLinkRecord;
    using A = AllocationRecord;
    check_item_chains(
        problems, parent_structure_chain,
        {ItemRecord::file_name, field_name<ItemRecord>("first_structure_link"), S::file_name,
         field_name<S>("prev_in_parent"), field_name<S>("next_in_parent"), field_name<S>("parent_item_rec")},
        d, items, &ItemFacts::first_structure_link, d.structure, [](const S& s) { return s.parent_item_rec(); });
    check_item_chains(
        problems, component_structure_chain,
        {ItemRecord::file_name, field_name<ItemRecord>("first_where_used_link"), S::file_name,
         field_name<S>("prev_in_component"), field_name<S>("next_in_component"), field_name<S>("component_item_rec")},
        d, items, &ItemFacts::first_where_used_link, d.structure, [](const S& s) { return s.component_item_rec(); });
    // The owners here are work orders, so this runs even when the item file is absent, unlike the
    // item chains around it.
    check_record_chains(problems, work_order_allocation_chain,
                        {WorkOrderRecord::file_name, field_name<WorkOrderRecord>("first_allocation_link"), A::file_name,
                         field_name<A>("prev_in_wo"), field_name<A>("next_in_wo"), field_name<A>("wo_rec")},
                        d.work_orders, d.allocations, [](const A& a) { return a.wo_rec(); });
    check_item_chains(problems, item_allocation_chain,
                      {ItemRecord::file_name, field_name<ItemRecord>("first_allocation_link"), A::file_name,
                       field_name<A>("prev_in_item"), field_name<A>("next_in_item"), field_name<A>("item_rec")},
                      d, items, &ItemFacts::first_allocation_link, d.allocations,
                      [](const A& a) { return a.item_rec(); });
    check_record_chains(problems, invoice_line_chain,
                        {InvoiceHeader::file_name, field_name<InvoiceHeader>("first_line_link"), InvoiceLine::file_name,
                         field_name<InvoiceLine>("prev_line_link"), field_name<InvoiceLine>("next_line_link"),
                         field_name<InvoiceLine>("invoice_rec")},
                        d.invoices, d.invoice_lines, [](const InvoiceLine& l) { return l.invoice_rec(); });
}

}  // namespace qk::suite
