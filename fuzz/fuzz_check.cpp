// qksuite check over order, line, item, tree and index files made of the
// fuzzer's bytes: every rule and chain walk must end, without a crash, on
// whatever the links say.
#include "fuzz/fuzz_input.h"
#include "suite/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    fuzz::FuzzInput input(data, size);
    suite::CheckData d;
    auto fill = [&input]<typename R>(suite::Loaded<R>& file, const char* name) {
        file.name = name;
        file.present = true;
        file.hold(input.records<R>());
        file.bytes = file.records.size() * R::size;
    };
    fill(d.orders, SalesOrderHeader::file_name);
    fill(d.lines, SalesOrderLine::file_name);
    fill(d.line_free_list, SalesOrderLine::free_list_name);
    fill(d.items, ItemRecord::file_name);
    d.item_table = suite::item_facts(d.items.records);
    fill(d.tree, ItemTreeNode::file_name);
    fill(d.sort_index, ItemSortEntry::file_name);
    fill(d.structure, StructureLinkRecord::file_name);
    fill(d.work_orders, WorkOrderRecord::file_name);
    fill(d.allocations, AllocationRecord::file_name);
    fill(d.invoices, InvoiceHeader::file_name);
    fill(d.invoice_lines, InvoiceLine::file_name);
    fill(d.volume_discounts, VolumeDiscountRecord::file_name);
    const suite::Problems problems = suite::check_loaded(d, false);
    for (const auto& p : problems.all()) (void)suite::problem_line(p);
    return 0;
}
