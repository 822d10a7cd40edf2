/*
 * Builds work orders and their component allocations as linked records, and brings the items in
 * the caller's vector up to date with them. A record's number is the size of its vector before the
 * push, and record 0 is reserved, so a link of 0 means none. Each allocation joins two chains, one
 * along its work order and one along its item; the second runs across work orders by way of
 * last_of_item.
 */
#include "suite/work_order_files.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "suite/record_io.h"

namespace qk::suite {

namespace {

void set_label(WorkOrderRecord& r, const std::string& label) {
    // The label is cut to 86 bytes and copied without a terminator; an empty one becomes "WO".
    std::string text = label.empty() ? "WO" : label.substr(0, 86);
    std::memcpy(r.bytes().data(), text.data(), text.size());
}

}  // namespace

WorkOrderRecord reserved_work_order() {
    WorkOrderRecord r;
    set_label(r, "\x01" "RESERVED");
    return r;
}

WorkOrderFiles build_work_orders(const std::vector<WorkOrderSpec>& specs, std::vector<ItemRecord>& items) {
    WorkOrderFiles files;
    files.work_orders.push_back(reserved_work_order());
    files.allocations.push_back(AllocationRecord::reserved());
    std::map<std::int16_t, std::int16_t> last_of_item;
    for (const auto& spec : specs) {
        auto wo_rec = static_cast<std::int16_t>(files.work_orders.size());
        WorkOrderRecord wo;
        set_label(wo, spec.label);
        if (spec.for_item != 0) {
            if (spec.for_item < 1 || static_cast<std::size_t>(spec.for_item) >= items.size())
                throw SuiteError("work order for item record " + std::to_string(spec.for_item) + " not in the item file");
            // Orders of 5 and then 3 for the same item leave the link on the second order but add
            // 8 to the quantity.
            items[spec.for_item].set_work_order_link(wo_rec);
            items[spec.for_item].set_qty_on_work_orders(items[spec.for_item].qty_on_work_orders() + spec.quantity);
        }
        std::int16_t previous = 0;
        for (const auto& a : spec.allocations) {
            if (a.item_rec < 1 || static_cast<std::size_t>(a.item_rec) >= items.size())
                throw SuiteError("allocation of item record " + std::to_string(a.item_rec) + " not in the item file");
            auto rec = static_cast<std::int16_t>(files.allocations.size());
            AllocationRecord r;
            r.set_item_rec(a.item_rec);
            r.set_wo_rec(wo_rec);
            r.set_qty_required(a.qty_required);
            r.set_qty_issued(a.qty_issued);
            r.set_prev_in_wo(previous);
            // The allocation before is already stored, so its forward link is set in place.
            if (previous != 0)
                files.allocations[previous].set_next_in_wo(rec);
            else
                wo.set_first_allocation_link(rec);
            previous = rec;
            auto last = last_of_item.find(a.item_rec);
            if (last == last_of_item.end()) {
                items[a.item_rec].set_first_allocation_link(rec);
            } else {
                r.set_prev_in_item(last->second);
                files.allocations[last->second].set_next_in_item(rec);
            }
            last_of_item[a.item_rec] = rec;
            // Subtracted in double so that float rounding cannot reach the next whole unit before
            // the cast drops the fraction: 10 required and 2.5 issued add 7.
            auto unissued = static_cast<std::int32_t>(static_cast<double>(a.qty_required) - a.qty_issued);
            items[a.item_rec].set_qty_allocated(items[a.item_rec].qty_allocated() + unissued);
            files.allocations.push_back(r);
        }
        files.work_orders.push_back(wo);
    }
    return files;
}

}  // namespace qk::suite
