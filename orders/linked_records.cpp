#include "orders/linked_records.h"

#include "orders/item_io.h"

namespace qk {

ItemRecord read_linked_item(Module& m, std::int32_t rec) {
    ItemRecord item;
    if (rec < 1 || rec >= orders_detail::item_count(m)) chain_damaged(m, ItemRecord::file_name, rec);
    orders_detail::read_item(m, static_cast<std::int16_t>(rec), item);
    if (item.is_free()) chain_damaged(m, ItemRecord::file_name, rec);
    return item;
}

}  // namespace qk
