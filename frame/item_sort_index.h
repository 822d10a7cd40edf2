#pragma once

// The suite's item index QKIDX1.DAT, sorted by item number. The module never
// writes it; it goes through it from start to end to visit the items in
// item-number order.

#include <cstddef>
#include <optional>
#include <vector>

#include "frame/module.h"
#include "records/item_index.h"

namespace qk {

// The entries in file order. The index is read whole when the reader is
// made, so no file stays open while a report waits for the user.
class ItemSortReader {
public:
    explicit ItemSortReader(Module& m);

    // The next entry, or nothing at the end of the index.
    std::optional<ItemSortEntry> next();
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<ItemSortEntry> entries_;
    std::size_t next_ = 0;
};

}  // namespace qk
