#include "upgrades/class_lists.h"

#include <algorithm>
#include <limits>

#include "platform/record_file.h"

namespace qk {

namespace {

// A table over every int16 class number.
constexpr std::size_t class_number_count = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;
std::size_t slot(std::int16_t class_no) { return static_cast<std::uint16_t>(class_no); }

// The item file as the class lists are linked: in memory, written once all
// lists are complete.
struct ItemsInMemory {
    std::vector<ItemRecord>& items;
    ItemRecord read(std::int16_t n) const { return items[static_cast<std::size_t>(n)]; }
    void write(std::int16_t n, const ItemRecord& item) { items[static_cast<std::size_t>(n)] = item; }
};

}  // namespace

std::vector<std::int16_t> classes_of_items(const std::vector<ItemRecord>& items) {
    std::vector<bool> found(class_number_count, false);
    std::vector<std::int16_t> classes;
    for (const ItemRecord& item : items) {
        if (classes.size() == max_found_classes) break;
        const std::int16_t class_no = item.class_no();
        if (class_no == 0 || found[slot(class_no)]) continue;
        found[slot(class_no)] = true;
        classes.push_back(class_no);
    }
    std::sort(classes.begin(), classes.end());
    return classes;
}

std::vector<ClassRecord> class_file_records(const std::vector<std::int16_t>& classes) {
    std::vector<ClassRecord> records{ClassRecord::reserved()};
    for (std::int16_t class_no : classes) {
        ClassRecord r;
        r.set_class_no(class_no);
        records.push_back(r);
    }
    if (std::find(classes.begin(), classes.end(), ClassRecord::sales_order_class) == classes.end()) {
        ClassRecord r;
        r.set_class_no(ClassRecord::sales_order_class);
        r.set_description(ClassRecord::sales_order_class_description);
        records.push_back(r);
    }
    return records;
}

void link_items_to_classes(std::vector<ItemRecord>& items, std::vector<ClassRecord>& classes) {
    constexpr int no_class = -1;
    std::vector<int> class_of(class_number_count, no_class);
    for (std::size_t c = 1; c < classes.size(); ++c) class_of[slot(classes[c].class_no())] = static_cast<int>(c);
    std::vector<std::int16_t> last_item(classes.size(), 0);
    ItemsInMemory in_memory{items};
    // The class records are written with the class file.
    const auto class_kept_in_memory = [](const ClassRecord&) {};

    // Links hold int16 record numbers: items beyond the largest cannot be named.
    const std::size_t end = std::min(items.size(), static_cast<std::size_t>(max_record_number) + 1);
    for (std::size_t j = 1; j < end; ++j) {
        ItemRecord& item = items[j];
        if (item.is_free()) continue;
        const int c = class_of[slot(item.class_no())];
        if (c == no_class) continue;
        const auto rec = static_cast<std::int16_t>(j);
        ClassRecord& list = classes[static_cast<std::size_t>(c)];
        std::int16_t& tail = last_item[static_cast<std::size_t>(c)];
        // The new tail ends the list, whatever its link held before.
        class_item_chain.append(in_memory, list, class_kept_in_memory, tail, rec, item);
        tail = rec;
        list.set_item_count(static_cast<std::int16_t>(list.item_count() + 1));
    }
}

}  // namespace qk
