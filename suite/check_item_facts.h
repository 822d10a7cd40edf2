#pragma once

// The items as `qksuite check` reads them: a table of the fields its rules
// need, made in one pass over QKITEM.DAT, with the item numbers as keys
// that compare as integers.

#include <compare>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "records/item.h"
#include "records/record.h"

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
    std::uint64_t cleared = ~(((word & low7) + low7) | word | low7);
    // Spread to every byte after the first NUL (the lower ones), then made
    // whole bytes: a few shifts, where a count of leading zeros costs a
    // slow instruction on the processors without one of its own.
    cleared |= cleared >> 8;
    cleared |= cleared >> 16;
    cleared |= cleared >> 32;
    return word & ~((cleared >> 7) * 0xff);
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
// QKITEM.DAT and indexed by record number; the rules read the items only
// here. Chosen for speed: the item file is the largest of an installation
// (30,000 records of 200 bytes at the format's limits) and most rules go
// through every item for a field or two. So the file is read block by
// block into this table, 28 bytes an item, and its records are not kept;
// the numbers, which only the index rules read, are kept apart.
struct ItemFacts {
    bool live = false;            // live_item()
    std::uint8_t first_byte = 0;  // of item_no: 0 empty, 1 the suite's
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
    std::int32_t qty_on_sales_orders = 0;
    bool operator==(const ItemFacts&) const = default;
};

// The facts of every item record, and the number (item_no) of each live
// one: zero for the others, so that a number whose first byte is above 1
// tells a live item by itself.
class ItemTable {
public:
    const ItemFacts& operator[](std::size_t n) const { return facts_[n]; }
    std::size_t size() const { return facts_.size(); }
    bool empty() const { return facts_.empty(); }
    const ItemFacts& front() const { return facts_.front(); }
    auto begin() const { return facts_.begin(); }
    auto end() const { return facts_.end(); }
    std::span<const ItemFacts> facts() const { return facts_; }
    const TextKey& number(std::size_t n) const { return numbers_[n]; }
    // The live items of the table.
    std::size_t live_count() const { return live_count_; }
    // The live items that hold a link to a record of another file (the
    // structure, allocations, their sales order, work order or volume
    // discount table), in record order: the few the rules of those links
    // look at.
    std::span<const std::int32_t> linked() const { return linked_; }
    // Item record n is live and numbered `key`; n must be a record of the
    // table.
    bool live_numbered(std::size_t n, const TextKey& key) const {
        return (numbers_[n].high >> 56) > 1 && numbers_[n] == key;
    }
    void reserve(std::size_t records) {
        facts_.reserve(records);
        numbers_.reserve(records);
    }
    // Adds the facts of the records to the end of the table.
    void add(std::span<const ItemRecord> items);
    bool operator==(const ItemTable&) const = default;

private:
    std::vector<ItemFacts> facts_;
    std::vector<TextKey> numbers_;
    std::size_t live_count_ = 0;
    std::vector<std::int32_t> linked_;
};

// The table of records held in memory (the fuzzer's).
ItemTable item_facts(std::span<const ItemRecord> items);

// The text of a key: its bytes up to the first NUL.
std::string text_of(const TextKey& key);

// A live item: neither empty nor one the suite reserves (first byte 1).
inline bool live_item(const ItemRecord& item) { return item.item_no_first_byte() > 1; }

}  // namespace qk::suite
