#include "masters/volume_discount_store.h"

#include <optional>
#include <string>

#include "frame/item_file.h"
#include "frame/record_access.h"
#include "masters/volume_discount.h"

namespace qk {

namespace {

constexpr const char* item_gone_text = "ITEM DELETED BY ANOTHER USER - NOT SAVED";
constexpr const char* table_added_text = "THIS ITEM # HAS A VOLUME DISCOUNT NOW - NOT SAVED";
constexpr const char* table_not_saved_text = "CAN'T WRITE QKVD.DAT - RECORD NOT SAVED";
constexpr const char* full_text = "QKVD.DAT IS FULL - NO ROOM FOR ANOTHER RECORD";

// The item as the file holds it now, when it is still the one chosen.
std::optional<ItemRecord> fresh_item(Module& m, std::int16_t item_rec, const ItemRecord& chosen) {
    ItemRecord item;
    item_record_io(m, ItemIo::read, item_rec, item);
    if (item.is_free() || item.item_no() != chosen.item_no()) return std::nullopt;
    return item;
}

// What record n of QKVD.DAT holds now; nothing past the end of the file.
std::optional<VolumeDiscountRecord> table_at(Module& m, std::int16_t n) {
    return open_read<VolumeDiscountRecord>(m).read(n);
}

// A table write that failed may have been cut short, leaving the record
// half new, half old: it is put back as it was (`before`; a record added
// at the end is cut off by the file layer), and the refusal says what is
// left.
Written table_not_written(Module& m, std::int16_t table_rec, const std::optional<VolumeDiscountRecord>& before,
                          const char* refusal) {
    if (before && write_volume_discount(m, table_rec, *before) == 0)
        return Written::refused("CAN'T WRITE QKVD.DAT - RECORD " + std::to_string(table_rec) + " IS LEFT DAMAGED");
    return Written::refused(refusal);
}

// Writes the item's new link; when that fails the table record is put back
// as it was (`before`, or cut off again where the file had none), and the
// refusal says what is left.
Written link_item(Module& m, std::int16_t item_rec, ItemRecord item, std::int16_t link, std::int16_t table_rec,
                  const std::optional<VolumeDiscountRecord>& before, const char* what) {
    item.set_volume_discount_link(link);
    const Written item_written = write_item_record(m, item_rec, item);
    if (item_written) return {table_rec, {}};
    const bool put_back = before ? write_volume_discount(m, table_rec, *before) != 0
                                 : open_update<VolumeDiscountRecord>(m).truncate(table_rec);
    if (!put_back)
        return Written::refused("CAN'T WRITE QKITEM.DAT - QKVD.DAT RECORD " + std::to_string(table_rec) + " IS LEFT " +
                                what);
    return Written::refused(std::string("CAN'T WRITE QKITEM.DAT - ") +
                            (link != 0 ? "RECORD NOT SAVED" : "NOT DELETED"));
}

}  // namespace

TableLink table_link(Module& m, const ItemRecord& item, VolumeDiscountRecord& table) {
    const std::int16_t link = item.volume_discount_link();
    if (link == 0 || !volume_discount_exists(m, link)) return TableLink::none;
    table = read_volume_discount(m, link);
    return !table.is_free() && table.item_no() == item.item_no() ? TableLink::own : TableLink::damaged;
}

Written add_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, const VolumeDiscountRecord& table) {
    const auto item = fresh_item(m, item_rec, chosen);
    if (!item) return Written::refused(item_gone_text);
    VolumeDiscountRecord existing;
    if (table_link(m, *item, existing) == TableLink::own) return Written::refused(table_added_text);
    // The free-record search is done now, under the lock: another clerk's
    // table may have taken the record this one was offered.
    const std::int16_t n = allocate_volume_discount_record(m);
    if (!volume_discount_number_usable(n)) return Written::refused(full_text);
    const std::optional<VolumeDiscountRecord> before = table_at(m, n);
    if (write_volume_discount(m, n, table) == 0) return table_not_written(m, n, before, table_not_saved_text);
    return link_item(m, item_rec, *item, n, n, before, "UNLINKED");
}

Written change_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, std::int16_t table_rec,
                          const VolumeDiscountRecord& table) {
    const auto item = fresh_item(m, item_rec, chosen);
    if (!item) return Written::refused(item_gone_text);
    VolumeDiscountRecord existing;
    if (item->volume_discount_link() != table_rec || table_link(m, *item, existing) != TableLink::own)
        return Written::refused(volume_discount_link_damaged_text);
    if (write_volume_discount(m, table_rec, table) == 0)
        return table_not_written(m, table_rec, existing, table_not_saved_text);
    return {table_rec, {}};
}

Written delete_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, std::int16_t table_rec) {
    const auto item = fresh_item(m, item_rec, chosen);
    if (!item) return Written::refused(item_gone_text);
    VolumeDiscountRecord table;
    if (item->volume_discount_link() != table_rec || table_link(m, *item, table) != TableLink::own)
        return Written::refused(volume_discount_link_damaged_text);
    VolumeDiscountRecord freed = table;
    freed.set_item_no_first_byte(0);
    // A write cut short may have freed the record in part while the item
    // still links to it.
    if (write_volume_discount(m, table_rec, freed) == 0)
        return table_not_written(m, table_rec, table, "CAN'T WRITE QKVD.DAT - NOT DELETED");
    return link_item(m, item_rec, *item, 0, table_rec, table, "FREE");
}

}  // namespace qk
