#include "frame/item_sort_index.h"

#include <span>

#include "frame/record_access.h"

namespace qk {

ItemSortReader::ItemSortReader(Module& m) {
    static_assert(sizeof(ItemSortEntry) == ItemSortEntry::size, "entries are read straight into the vector");
    RecordFile file = open_read<ItemSortEntry>(m, item_sort_file_name);
    entries_.resize(static_cast<std::size_t>(file.count()));
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(entries_.data()),
                                  entries_.size() * ItemSortEntry::size);
    const std::size_t got = file.file().read_at(0, bytes);
    entries_.resize(got / ItemSortEntry::size);
}

std::optional<ItemSortEntry> ItemSortReader::next() {
    if (next_ >= entries_.size()) return std::nullopt;
    return entries_[next_++];
}

}  // namespace qk
