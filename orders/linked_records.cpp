/*
 * Range-checks a 32-bit item link before narrowing it for the read, then treats a free record, or
 * one whose item number starts with byte 1, as damage.
 */
#include "orders/linked_records.h"

#include "orders/item_io.h"

namespace qk {

ItemRecord read_linked_item(OpenFiles& files, std::int32_t rec) {
    Module& m = files.module();
    ItemRecord item;
    if (rec < 1 || rec >= orders_detail::item_count(files)) chain_damaged(m, ItemRecord::file_name, rec);
    orders_detail::read_item(files, static_cast<std::int16_t>(rec), item);
    if (item.is_free() || item.item_no_first_byte() == 1) chain_damaged(m, ItemRecord::file_name, rec);
    return item;
}

}  // namespace qk
