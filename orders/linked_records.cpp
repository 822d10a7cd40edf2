#include "orders/linked_records.h"

#include "frame/item_file.h"
#include "frame/record_access.h"
#include "orders/item_io.h"

namespace qk {

std::int32_t master_record_count(Module& m, MasterKind kind) {
    const MasterKindInfo& info = master_kind_info(kind);
    return open_read(m, info.file_name, info.record_size).count();
}

ItemRecord read_linked_item(Module& m, std::int32_t rec) {
    ItemRecord item;
    if (rec < 1 || rec >= orders_detail::item_count(m)) chain_damaged(m, item_file_name, rec);
    orders_detail::read_item(m, static_cast<std::int16_t>(rec), item);
    if (item.item_no_first_byte() == 0) chain_damaged(m, item_file_name, rec);
    return item;
}

}  // namespace qk
