// qksuite check (and its repairs) over the files of a data directory made
// of the fuzzer's bytes: every rule, chain walk and repair must end,
// without a crash, on whatever the links say.
//
// The records go to the rules in memory, as the check's loader leaves
// them (the loader itself only reads each file whole). The check also
// looks at the size of every file on disk: the target's folder holds an
// empty file of every record format from the start, so that each name is
// found at once instead of being searched for in the folder, and no
// QKCFG.BIN, so that nothing leads the check or its repairs elsewhere.
#include <sstream>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "suite/check.h"
#include "suite/check_repair.h"
#include "suite/dump.h"
#include "suite/record_io.h"

namespace {

using namespace qk;

const fuzz::ScratchFolder& scratch() {
    static const fuzz::ScratchFolder folder("check");
    static const bool formats_made = [] {
        for (const suite::FileFormat& format : suite::file_formats())
            if (!format.single_record) folder.write(format.file_name, {});
        return true;
    }();
    (void)formats_made;
    return folder;
}

template <typename R>
void fill(suite::Loaded<R>& file, const char* name, fuzz::FuzzInput& input) {
    file.name = name;
    file.path = scratch().file(name);
    file.present = true;
    file.records = input.records<R>();
    file.bytes = file.records.size() * R::size;
}

suite::CheckData data_of(fuzz::FuzzInput& input) {
    suite::CheckData d;
    d.data_dir = scratch().path();
    fill(d.orders, SalesOrderHeader::file_name, input);
    fill(d.lines, SalesOrderLine::file_name, input);
    fill(d.line_free_list, SalesOrderLine::free_list_name, input);
    fill(d.items, ItemRecord::file_name, input);
    fill(d.tree, ItemTreeNode::file_name, input);
    fill(d.sort_index, ItemSortEntry::file_name, input);
    fill(d.structure, StructureLinkRecord::file_name, input);
    fill(d.work_orders, WorkOrderRecord::file_name, input);
    fill(d.allocations, AllocationRecord::file_name, input);
    fill(d.invoices, InvoiceHeader::file_name, input);
    fill(d.invoice_lines, InvoiceLine::file_name, input);
    fill(d.volume_discounts, VolumeDiscountRecord::file_name, input);
    fill(d.nonstock, NonInventoryRecord::file_name, input);
    fill(d.structure_free_list, StructureLinkRecord::free_list_name, input);
    fill(d.allocation_free_list, AllocationRecord::free_list_name, input);
    fill(d.invoice_free_list, InvoiceLine::free_list_name, input);
    fill(d.classes, ClassRecord::file_name, input);
    fill(d.salespersons, SalespersonRecord::file_name, input);
    fill(d.customers, CustomerRecord::file_name, input);
    fill(d.sales_taxes, SalesTaxRecord::file_name, input);
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const auto options = input.part();
    // Bit 0: --repair; bit 1: QKIDX1.DAT marked stale in the configuration.
    const int flags = options.empty() ? 0 : options[0];
    const suite::CheckData d = data_of(input);
    const suite::Problems problems = suite::check_loaded(d, (flags & 2) != 0);
    for (const auto& p : problems.all()) (void)suite::problem_line(p);
    if ((flags & 1) == 0 || problems.empty()) return 0;
    std::ostringstream out;
    try {
        (void)suite::repair_files(d, problems, out);
    } catch (const suite::SuiteError&) {
    }
    // The files the repairs rebuild go back to empty for the next input.
    for (const char* rebuilt : {SalesOrderLine::free_list_name, StructureLinkRecord::free_list_name,
                                AllocationRecord::free_list_name, InvoiceLine::free_list_name, ItemTreeNode::file_name,
                                ItemSortEntry::file_name})
        scratch().write(rebuilt, {});
    return 0;
}
