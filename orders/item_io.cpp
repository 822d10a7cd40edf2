#include "orders/item_io.h"

#include "frame/record_access.h"

namespace qk::orders_detail {

void read_item(Module& m, std::int16_t n, ItemRecord& item) {
    RecordFile file = open_update<ItemRecord>(m, item_file);
    file.read(n, item);
}

void write_item(Module& m, std::int16_t n, const ItemRecord& item) {
    RecordFile file = open_update<ItemRecord>(m, item_file);
    file.write(n, item);
}

std::int32_t item_count(Module& m) {
    RecordFile file = open_read<ItemRecord>(m, item_file);
    return file.count();
}

}  // namespace qk::orders_detail
