// The class lists: each class of QKCL.DAT heads a doubly linked list of its
// items through the items' prev_in_class and next_in_class, and counts them.
#include <limits>
#include <vector>

#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

constexpr ChainNames class_names{ClassRecord::file_name,
                                 field_name<ClassRecord>("first_item_link"),
                                 ItemRecord::file_name,
                                 field_name<ItemRecord>("prev_in_class"),
                                 field_name<ItemRecord>("next_in_class"),
                                 field_name<ItemRecord>("class_no")};

// The record of each class number (the first, for a number held twice);
// 0 = the number has no class record.
class ClassIndex {
public:
    explicit ClassIndex(const Loaded<ClassRecord>& classes)
        : record_(std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1, 0) {
        for (std::int32_t c = classes.count() - 1; c >= 1; --c)
            record_[slot(classes.records[static_cast<std::size_t>(c)].class_no())] = c;
    }
    std::int32_t record_of(std::int32_t class_no) const { return record_[slot(static_cast<std::int16_t>(class_no))]; }

private:
    static std::size_t slot(std::int16_t class_no) { return static_cast<std::uint16_t>(class_no); }
    std::vector<std::int32_t> record_;
};

// A class's item_count is the number of items its list holds; a class
// whose list was found damaged is not counted.
void check_counts(const CheckData& d, const Reached& reached, const std::vector<bool>& damaged, Problems& problems) {
    std::vector<std::int32_t> held(d.classes.records.size(), 0);
    for (const std::int32_t mark : reached)
        if (mark != 0) ++held[static_cast<std::size_t>(mark - 1)];
    for (std::int32_t c = 1; c < d.classes.count(); ++c) {
        const std::int32_t count = d.classes.records[static_cast<std::size_t>(c)].item_count();
        const std::int32_t want = held[static_cast<std::size_t>(c)];
        if (damaged[static_cast<std::size_t>(c)] || count == want) continue;
        problems.add({ClassRecord::file_name, c, std::string(field_name<ClassRecord>("item_count")),
                      "is " + std::to_string(count) + ", but its list holds " + std::to_string(want) +
                          (want == 1 ? " item" : " items"),
                      std::to_string(want)});
    }
}

// A live item on no list whose class has a record, but with class links
// that point into a list. An item with both links 0 may lie outside every
// list: the module makes its sales order items so; and the items of a
// class without a record keep whatever their links held before the class
// file was built.
void check_off_list(const ItemTable& items, const Reached& reached, const ClassIndex& index, Problems& problems) {
    for (std::int32_t n = 1; n < static_cast<std::int32_t>(items.size()); ++n) {
        const ItemFacts& item = items[static_cast<std::size_t>(n)];
        if (!item.live || reached[static_cast<std::size_t>(n)] != 0) continue;
        const std::int32_t c = index.record_of(item.class_no);
        if (c == 0 || (item.prev_in_class == 0 && item.next_in_class == 0)) continue;
        const bool prev = item.prev_in_class != 0;
        problems.add(
            {ItemRecord::file_name, n, std::string(prev ? class_names.prev : class_names.next),
             "is " + std::to_string(prev ? item.prev_in_class : item.next_in_class) +
                 ", but the item is not on the list of its class " + std::to_string(item.class_no),
             "0, or the item on the list of " + std::string(ClassRecord::file_name) + " record " + std::to_string(c)});
    }
}

// The links of an item on its class's list.
struct ClassLinks {
    static std::int32_t prev(const ItemFacts& item) { return item.prev_in_class; }
    static std::int32_t next(const ItemFacts& item) { return item.next_in_class; }
};

}  // namespace

void check_class_lists(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!d.classes.present || !d.items.present) return;
    const ClassIndex index(d.classes);
    Reached reached(items.size(), 0);
    std::vector<bool> damaged(d.classes.records.size(), false);
    const auto class_of = [](const ItemFacts& item) { return item.class_no; };
    const auto live = [](const ItemFacts& item) { return item.live; };
    const auto class_live = [&index](std::int32_t class_no) { return index.record_of(class_no) != 0; };
    std::vector<ChainStart> lists;
    for (std::int32_t c = 1; c < d.classes.count(); ++c) {
        const ClassRecord& list = d.classes.records[static_cast<std::size_t>(c)];
        lists.push_back({c, (list.*class_item_chain.head)(), list.class_no()});
    }
    // The lists are long (all the items in a few of them): walked together
    // while they are sound.
    if (!walk_sound_chains(ClassLinks{}, std::span<const ChainStart>(lists), items.facts(), reached, class_of, live)) {
        std::fill(reached.begin(), reached.end(), 0);
        for (const ChainStart& list : lists) {
            const std::size_t before = problems.all().size();
            check_chain(problems, ClassLinks{}, class_names, list.owner_rec, list.head, list.owner_key, items.facts(),
                        reached, class_of, live, class_live);
            damaged[static_cast<std::size_t>(list.owner_rec)] = problems.all().size() != before;
        }
    }
    check_counts(d, reached, damaged, problems);
    check_off_list(items, reached, index, problems);
}

}  // namespace qk::suite
