/*
 * Serves the index from a copy in memory; once past the end, each further call gives nothing.
 */
#include "frame/item_sort_index.h"

#include "frame/record_access.h"

namespace qk {

ItemSortReader::ItemSortReader(Module& m) : entries_(open_read<ItemSortEntry>(m).read_all()) {}

std::optional<ItemSortEntry> ItemSortReader::next() {
    if (next_ >= entries_.size()) return std::nullopt;
    return entries_[next_++];
}

}  // namespace qk
