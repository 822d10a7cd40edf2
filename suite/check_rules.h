#pragma once

// The rules `qksuite check` holds the files of a data directory to. Each
// adds what it finds to the problems; none writes anything.

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "suite/check_data.h"
#include "suite/check_problems.h"

namespace qk::suite {

// A text field of 16 bytes (an item number, a tree key) as two numbers that
// order as the texts do: the bytes up to the NUL and zeros after them, read
// big-endian. Chosen for speed: the index checks compare item numbers by
// the hundred thousand, and two integer comparisons cost far less than a
// string comparison.
struct TextKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend auto operator<=>(const TextKey&, const TextKey&) = default;
};
// The bytes of a big-endian word before its first NUL, the rest cleared;
// the whole word when it holds no NUL.
constexpr std::uint64_t before_nul(std::uint64_t word) {
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7f;
    // 0x80 in every byte of the word that is 0, nothing elsewhere.
    const std::uint64_t nul = ~(((word & low7) + low7) | word | low7);
    const int kept = std::countl_zero(nul);  // 8 x the bytes before the NUL; 64 when none
    return kept == 0 ? 0 : word & (~std::uint64_t{0} << (64 - kept));
}

// The key of a text field of a record; f is 16 bytes wide. Kept inline:
// the walks take a key at each step.
template <typename R>
[[gnu::always_inline]] inline TextKey key_in(const R& record, const Field& f) {
    std::uint64_t half[2];
    std::memcpy(half, record.bytes().data() + f.offset, sizeof half);
    // Big-endian, so that the first character weighs most.
    const std::uint64_t high = before_nul(__builtin_bswap64(half[0]));
    const std::uint64_t low = before_nul(__builtin_bswap64(half[1]));
    // The second half counts only when the first holds no NUL.
    return {high, (high & 0xff) != 0 ? low : 0};
}

// What the rules read of each item record, gathered in one pass over
// QKITEM.DAT and indexed by record number. Chosen for speed: the item file
// is the largest of an installation (30,000 records of 200 bytes at the
// format's limits) and most rules go through every item for a field or
// two; they read them here, in one table that stays in the cache.
struct ItemFacts {
    bool live = false;  // live_item()
    TextKey number;     // item_no
    std::int32_t qty_on_sales_orders = 0;
    std::int16_t first_so_line_link = 0;
    std::int16_t first_structure_link = 0;
    std::int16_t first_where_used_link = 0;
    std::int16_t first_allocation_link = 0;
    std::int16_t so_link = 0;
    std::int16_t work_order_link = 0;
    std::int16_t volume_discount_link = 0;
    std::int16_t class_no = 0;
    std::int16_t prev_in_class = 0;
    std::int16_t next_in_class = 0;
};
using ItemTable = std::vector<ItemFacts>;
ItemTable item_facts(const Loaded<ItemRecord>& items);

// Record sizes, reserved records 0 and the free-record lists.
void check_file_shapes(const CheckData& d, Problems& problems);
// Orders and their lines both ways, the items' line chains, the items'
// qty_on_sales_orders and the orders' line totals.
void check_orders(const CheckData& d, const ItemTable& items, Problems& problems);
// What each item's qty_on_sales_orders must hold: the open units of its
// live order lines, by item record (0 for the records that are no live
// item).
std::vector<std::int64_t> open_quantities(const CheckData& d, const ItemTable& items);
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
template <typename R, typename OwnerOf, typename Live, typename OwnerLive>
void check_unreached(Problems& problems, const Loaded<R>& members, const std::vector<std::int32_t>& reached,
                     std::string_view field, std::string_view owner_file, OwnerOf owner_of, Live live,
                     OwnerLive owner_live) {
    for (std::int32_t n = 1; n < members.count(); ++n) {
        const R& member = members.records[static_cast<std::size_t>(n)];
        if (!live(member) || reached[static_cast<std::size_t>(n)] != 0) continue;
        const std::int32_t owner = owner_of(member);
        if (owner == 0) continue;
        if (!owner_live(owner))
            problems.add({members.name, n, std::string(field),
                          "is " + std::to_string(owner) + ", not a live record of " + std::string(owner_file),
                          "a live record of " + std::string(owner_file)});
        else
            problems.add({members.name, n, std::string(field),
                          "is " + std::to_string(owner) + ", but the record is not on that record's chain",
                          "on the chain of " + std::string(owner_file) + " record " + std::to_string(owner)});
    }
}

}  // namespace qk::suite
