/*
 * Carries one shipment from the user's answers to the disk: working memory is taken first, then
 * the data lock, and inside it the plan is staged and committed. A stop thrown while planning, or
 * a failed commit, is only remembered in the locked block and reported after it closes.
 */
#include "shipping/shipment_commit.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "records/allocation.h"
#include "records/config.h"
#include "records/customer.h"
#include "records/work_order.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// The working records of the work order release and the invoice, taken
// before the lock so that a memory report never waits for a key in it.
std::vector<MemoryBudget::Allocation> working_records(Module& m, const SalesOrderHeader& header,
                                                      const ShipmentAnswers& answers) {
    // The same three tests decide in release_if_built_on_work_order whether a release is
    // attempted, but here they look at the header as the caller passed it, before the order is
    // read again.
    std::vector<MemoryBudget::Allocation> held;
    if (m.config.work_orders_for_so() == 'Y' && header.status() < status_value(SalesOrderStatus::partially_shipped) &&
        header.so_item_rec() != 0) {
        held.push_back(allocate_working(m, "WORK ORDER", WorkOrderRecord::size));
        held.push_back(allocate_working(m, "ALLOCATIONS", 2 * AllocationRecord::size));
    }
    if (answers.invoice_no) {
        held.push_back(allocate_working(m, "INVOICE", InvoiceHeader::size));
        held.push_back(allocate_working(m, "CUSTOMER", CustomerRecord::size));
    }
    return held;
}

void tell(Module& m, const std::string& text) {
    ui::beep(m.display, 500, ui::error_beep_ms);
    ui::show_message(m.display, true, "", text);
}

void report_stop(Module& m, const ShipmentStop& stop) {
    switch (stop.why) {
    case ShipmentStop::Why::cannot_open: open_failed(m, stop.file);
    case ShipmentStop::Why::damaged_chain: chain_damaged(m, stop.file, stop.link);
    case ShipmentStop::Why::file_full: file_full(m, stop.file);
    case ShipmentStop::Why::not_set_up: return tell(m, stop.file + " IS NOT SET UP (NO RECORD 0) - NOTHING SHIPPED");
    case ShipmentStop::Why::changed:
        // The file named in the stop picks the wording: the accounting configuration means the
        // invoice number moved, any other file means the order did.
        return tell(m, std::string(stop.file == AccountingConfigRecord::file_name ? "INVOICE NUMBER" : "S/O") +
                           " CHANGED BY ANOTHER USER - NOTHING SHIPPED, TRY AGAIN");
    }
}

}  // namespace

void make_shipment(Module& m, std::int16_t header_rec, const SalesOrderHeader& header, const ShipmentAnswers& answers) {
    // Held to the end of the function, so the memory stays reserved through planning, commit and
    // messages.
    const std::vector<MemoryBudget::Allocation> held = working_records(m, header, answers);
    std::optional<ShipmentStop> stop;
    std::optional<StagedFiles::Failure> failure;
    {
        std::optional<DataLock::Section> section = lock_data(m);
        // Without the lock nothing has been staged yet, so leaving here changes no file.
        if (!section) return;
        // Declared after the section and therefore destroyed before it, so the staged files are
        // gone by the time the lock is given back.
        StagedFiles files(m);
        Shipment s{m, files, answers, header_rec, header};
        try {
            plan_shipment(s, answers);
            failure = files.commit();
            // Taken over only after a successful commit; otherwise the invoice number in memory
            // would run ahead of the one on disk.
            if (!failure && s.accounting_after) m.accounting = *s.accounting_after;
        } catch (const ShipmentStop& e) {
            stop = e;
        }
    }
    if (stop) report_stop(m, *stop);
    if (failure)
        tell(m, "CAN'T WRITE " + failure->file +
                    std::string(failure->restored ? shipment_not_saved : shipment_partly_saved));
}

}  // namespace qk
