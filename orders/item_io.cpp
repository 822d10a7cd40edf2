#include "orders/item_io.h"

#include "frame/item_file.h"
#include "frame/record_access.h"

namespace qk::orders_detail {

void read_item(Module& m, std::int16_t n, ItemRecord& item) { item_record_io(m, ItemIo::read, n, item); }

void write_item(Module& m, std::int16_t n, const ItemRecord& item) {
    // Record 0 would mean a new item: the links never name it.
    if (n < 1) return;
    ItemRecord copy = item;
    item_record_io(m, ItemIo::write, n, copy);
}

std::int32_t item_count(Module& m) { return open_read<ItemRecord>(m).count(); }

}  // namespace qk::orders_detail
