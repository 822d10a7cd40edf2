// A shipment of an order, through the module's own operation
// (make_shipment: the plan in the staged files, then the writes), over
// files made of the fuzzer's bytes: the order's line chain, the release of
// the work order its item was built on (the work order's and the items'
// allocation chains), the invoice with its lines chained from the header
// and numbered through their free list, the salesperson's credit and the
// items' quantities. Every link is checked before it is followed or
// written through; a damaged one stops the shipment before anything is
// written, never a crash or a hang.
#include <string_view>

#include "frame/config_files.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_module.h"
#include "orders/order_chains.h"
#include "orders/sales_order_files.h"
#include "records/allocation.h"
#include "records/calendar.h"
#include "records/customer.h"
#include "records/invoice.h"
#include "records/salesperson.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "records/work_order.h"
#include "shipping/invoices.h"
#include "shipping/shipment_commit.h"

namespace {

using namespace qk;

constexpr const char* files_of_input[] = {
    SalesOrderHeader::file_name, SalesOrderLine::file_name,   NonInventoryRecord::file_name,
    ItemRecord::file_name,       WorkOrderRecord::file_name,  AllocationRecord::file_name,
    InvoiceHeader::file_name,    InvoiceLine::file_name,      InvoiceLine::free_list_name,
    AccountingConfigRecord::file_name, CustomerRecord::file_name, SalespersonRecord::file_name,
    SalesTaxRecord::file_name,   TermsRecord::file_name,      CalendarRecord::file_name,
};

// What the user answered, taken from the input's first part: the order's
// record, complete or by line, the day shipped and a quantity per line.
struct Asked {
    std::int16_t order = 1;
    bool complete = true;
    ShopDay shipped_day = 1;
    std::span<const std::uint8_t> quantities;
};

Asked asked_of(std::span<const std::uint8_t> bytes) {
    Asked a;
    if (bytes.size() < 5) return a;
    a.order = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    a.complete = bytes[2] % 2 == 0;
    a.shipped_day = static_cast<ShopDay>(bytes[3] | bytes[4] << 8);
    a.quantities = bytes.subspan(5);
    return a;
}

void ship(Module& m, const Asked& asked) {
    SalesOrderHeader header;
    read_so_header(m, asked.order, header);
    if (header.is_free()) return;
    ShipmentAnswers answers;
    answers.complete = asked.complete;
    answers.shipped_day = asked.shipped_day;
    answers.today = asked.shipped_day;
    answers.shipping_charges = 4.5;
    for (const OrderLine& l : order_lines(m, header)) {
        answers.line_recs.push_back(l.rec);
        const std::size_t i = answers.shipped.size();
        answers.shipped.push_back(i < asked.quantities.size() ? static_cast<std::int8_t>(asked.quantities[i]) : 1);
    }
    if (m.accounting.open_invoices() == 'Y') answers.invoice_no = current_accounting_config(m).next_invoice_no();
    make_shipment(m, asked.order, header, answers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder("shipment");
    fuzz::FuzzInput input(data, size);
    const Asked asked = asked_of(input.part());
    for (const char* name : files_of_input) folder.write(name, input.part());

    ModuleSwitches switches;
    switches.accounting_link = true;
    fuzz::ModuleRun run(folder.path(), switches);
    Module& m = run.m();
    m.config.set_work_orders_for_so('Y');
    fuzz::step([&] {
        load_accounting_config(m);
        ship(m, asked);
    });
    return 0;
}
