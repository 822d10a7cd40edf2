#include "orders/sales_order_item.h"

#include <algorithm>

#include "frame/config_files.h"
#include "frame/item_file.h"
#include "frame/record_access.h"
#include "frame/write_refusal.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/linked_records.h"
#include "orders/structure_links.h"
#include "records/free_list.h"
#include "records/item_index.h"

namespace qk {

namespace {

// The links a rebuild may still add to QKPS.DAT: the free entries of its
// list while the list is in use, and the records left below the largest
// record number. Freed links are not on the list before the suite rebuilds
// it, so every rebuild appends: the file grows.
std::int32_t structure_room(OpenFiles& files) {
    std::int32_t room = max_record_number - files.read<StructureLinkRecord>().count();
    if (!files.module().flags.structure_list_used_up) {
        const RecordFile<FreeRecordEntry>& list = files.read<FreeRecordEntry>(StructureLinkRecord::free_list_name);
        for (const auto& [rec, e] : list.scan(0))
            if (e.taken() == 0 && e.record_no() >= 1) ++room;
    }
    return std::max(room, 0);
}

ItemRecord new_so_item(Module& m, const std::string& number, std::int16_t header_rec, const SalesOrderHeader& h) {
    ItemRecord item;
    item.set_item_no(number);
    item.set_description("Sales Order Number");
    item.set_unit_of_measure("EA");
    item.set_source_code('A');
    item.set_class_no(ItemRecord::sales_order_class);
    item.set_item_type(2);
    item.set_lead_time(m.config.so_lead_time());
    item.set_so_item_flag(1);
    item.set_unit_price(static_cast<float>(h.price()));
    item.set_so_link(header_rec);
    return item;
}

// Finds the item of the number in the index: its record, or -1 when the
// index does not hold the number.
void plan_item(OpenFiles& files, SoItemPlan& plan) {
    Module& m = files.module();
    // The tree is read whole: the sales order items of consecutive numbers
    // hang on one long branch that the number is looked up along.
    const std::int16_t rec = find_item(files.read<ItemTreeNode>().read_all(), plan.number);
    if (rec < 0) {
        if (orders_detail::item_count(files) >= max_record_number) file_full(m, ItemRecord::file_name);
        plan.action = SoItemPlan::Action::create;
        return;
    }
    // The index holds the number: its record must be an item of the file,
    // emptied or of that number.
    if (rec < 1 || rec >= orders_detail::item_count(files)) chain_damaged(m, ItemTreeNode::file_name, rec);
    plan.rec = rec;
    orders_detail::read_item(files, rec, plan.item);
    if (plan.item.is_free()) {
        plan.action = SoItemPlan::Action::reuse_emptied;
    } else if (plan.item.item_no() != plan.number) {
        chain_damaged(m, ItemTreeNode::file_name, rec);
    } else {
        plan.action = plan.item.so_item_flag() == 1 ? SoItemPlan::Action::refresh : SoItemPlan::Action::refused;
    }
}

// The suite rebuilds its sorted index QKIDX1.DAT when the configuration
// says it is stale. The mark goes on file before the item is added, not
// only when the module is left: a configuration that cannot be written
// then would leave an index that misses the item and looks current.
void mark_sort_index_stale(Module& m) {
    // Marked by this run and nothing else of the configuration changed
    // since it was last read or written: save_config writes only the bytes
    // a run changed over the file as it is, so it would write the file's
    // own bytes back (and an fsync per order).
    if (m.config.item_sort_stale() == 1 && m.config.items_added() == 1 && m.config == m.config_as_read) return;
    m.config.set_item_sort_stale(1);
    m.config.set_items_added(1);
    if (!save_config_from_data_directory(m)) write_failed(m, ConfigRecord::file_name);
}

}  // namespace

std::string so_item_number(std::string_view so_no) { return "SO-" + std::string(so_no); }

SoItemPlan plan_so_item(OpenFiles& files, const SalesOrderHeader& header, std::span<const OrderLine> lines,
                        bool rebuild) {
    SoItemPlan plan;
    plan.number = so_item_number(header.so_no());
    plan_item(files, plan);
    if (plan.action == SoItemPlan::Action::refused || !rebuild) return plan;
    plan.rebuild = true;
    for (const OrderLine& l : lines) {
        if (l.line.item_rec() == 0 || !(l.line.qty_ordered() > 0)) continue;
        // The order's own item in its structure would contain itself.
        if (plan.rec != 0 && l.line.item_rec() == plan.rec) continue;
        read_linked_item(files, l.line.item_rec());
        plan.components.push_back({l.line.item_rec(), l.line.qty_ordered()});
    }
    if (static_cast<std::int32_t>(plan.components.size()) > structure_room(files))
        file_full(files.module(), StructureLinkRecord::file_name);
    return plan;
}

std::int16_t keep_so_item(OpenFiles& files, const SoItemPlan& plan, std::int16_t header_rec,
                          const SalesOrderHeader& header) {
    Module& m = files.module();
    ItemRecord item;
    std::int16_t rec = plan.rec;
    switch (plan.action) {
    case SoItemPlan::Action::refused: return 0;
    case SoItemPlan::Action::create:
    case SoItemPlan::Action::reuse_emptied:
        item = new_so_item(m, plan.number, header_rec, header);
        mark_sort_index_stale(m);
        rec = store_item(m, plan.action == SoItemPlan::Action::create ? 0 : plan.rec, item);
        // A new item the tree cannot find (its node not written) is lost
        // to every later search: the order's writes are taken back, the
        // item's with them.
        if (plan.action == SoItemPlan::Action::create && !lookup_item_in_whole_tree(m, plan.number))
            write_failed(m, ItemTreeNode::file_name);
        break;
    case SoItemPlan::Action::refresh:
        item = plan.item;
        item.set_unit_price(static_cast<float>(header.price()));
        item.set_so_link(header_rec);
        orders_detail::write_item(files, rec, item);
        break;
    }
    if (!plan.rebuild) return rec;
    if (item.first_structure_link() != 0) remove_structure(files, rec, item);
    for (const SoItemPlan::Component& c : plan.components) {
        ItemRecord component;
        orders_detail::read_item(files, c.item_rec, component);
        StructureLinkRecord link;
        link.set_qty_per(c.qty);
        add_structure_link(files, rec, c.item_rec, item, component, link);
    }
    return rec;
}

}  // namespace qk
