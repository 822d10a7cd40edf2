// The order files and the files they name, made of the fuzzer's bytes, read
// through the module's own readers: the report reader (OrderReader: a
// header, its lines, an item's lines over all orders, the masters and
// non-inventory record they name, date texts), the chain functions of the
// order operations (walks, counts, a line's change of quantity, a line taken
// out of both its chains and one appended), the order searches and the sorted headers with their
// totals, the sales order history (count, read, searches, the sorted
// table), the free-record lists (a listed record taken, the line list
// rebuilt), the product structure links of an item and the deletion of a
// closed order. Every link is checked before it is followed or written
// through: a damaged one leaves the module, never a crash or a hang.
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_module.h"
#include "orders/history_file.h"
#include "orders/line_checks.h"
#include "orders/line_free_list.h"
#include "orders/order_chains.h"
#include "orders/order_deletion.h"
#include "orders/order_reader.h"
#include "orders/order_totals.h"
#include "orders/sales_order_files.h"
#include "orders/structure_links.h"
#include "records/calendar.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/terms.h"

namespace {

using namespace qk;

constexpr const char* files_of_input[] = {
    SalesOrderHeader::file_name, SalesOrderLine::file_name,    SalesOrderLine::free_list_name,
    NonInventoryRecord::file_name, ItemRecord::file_name,      CustomerRecord::file_name,
    TermsRecord::file_name,      SalesTaxRecord::file_name,    SalespersonRecord::file_name,
    MarketingAccountRecord::file_name, SalesOrderHistoryRecord::file_name, StructureLinkRecord::file_name,
    StructureLinkRecord::free_list_name, CalendarRecord::file_name,
};

// The numbers an input picks its records by.
struct Picks {
    std::int16_t order = 1;
    std::int16_t item = 1;
    std::int16_t line = 1;
    std::int16_t day = 1;
};

Picks picks_of(std::span<const std::uint8_t> bytes) {
    auto at = [&](std::size_t i, std::int16_t otherwise) {
        return bytes.size() >= i + 2 ? static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8) : otherwise;
    };
    return {at(0, 1), at(2, 1), at(4, 1), at(6, 1)};
}

void read_for_report(Module& m, const Picks& p) {
    OrderReader reader(m);
    fuzz::step([&] {
        const SalesOrderHeader header = reader.header(p.order);
        for (const OrderLine& l : reader.order_lines(p.order, header)) {
            (void)reader.nonstock(l.line.nonstock_rec());
            if (l.line.item_rec() > 0 && l.line.item_rec() < reader.item_count()) (void)reader.item(l.line.item_rec());
            (void)reader.date_text(l.line.due_day());
        }
        const CustomerRecord customer = reader.customer(header.customer_rec());
        (void)reader.terms(header.terms_rec());
        (void)reader.sales_tax(customer.tax_rec());
        (void)reader.salesperson(header.salesperson_rec());
        (void)reader.account(header.account_rec());
    });
    fuzz::step([&] {
        if (p.item > 0 && p.item < reader.item_count()) (void)reader.item_lines(p.item, reader.item(p.item));
    });
}

void walk_and_change_chains(Module& m, const Picks& p) {
    SalesOrderHeader header;
    ItemRecord item;
    fuzz::step([&] {
        read_so_header(m, p.order, header);
        (void)order_lines(m, header);
        (void)count_lines(m, header);
        OpenFiles files(m);
        (void)compute_order_totals(files, header, order_lines(files, header), p.day);
    });
    fuzz::step([&] {
        OpenFiles files(m);
        item = files.record<ItemRecord>(p.item).value_or(ItemRecord{});
        (void)item_lines(m, item);
    });
    fuzz::step([&] {
        // A line changed to one unit ordered and none shipped: its item's
        // quantity on sales orders follows the change from the line as read.
        OpenFiles files(m);
        SalesOrderLine was;
        read_line(files, p.line, was);
        SalesOrderLine now = was;
        now.set_qty_ordered(1);
        now.set_qty_shipped(0);
        adjust_item_for_line_change(files, was, now);
    });
    fuzz::step([&] {
        SalesOrderLine line;
        read_line(m, p.line, line);
        remove_line(m, p.line, line, header, item);
    });
    fuzz::step([&] {
        read_so_header(m, p.order, header);
        SalesOrderLine line;
        line.set_item_rec(p.item);
        append_line(m, p.order, header, line);
    });
    fuzz::step([&] { delete_closed_order(m, p.order); });
}

void read_history(Module& m, std::string_view number, const Picks& p) {
    fuzz::step([&] {
        SalesOrderHistoryRecord record;
        (void)read_history_record(m, static_cast<std::int16_t>(count_history_records(m) - 1), record);
        for (const int mode : {history_by_so_no, history_by_customer, history_by_salesperson})
            (void)find_history_record(m, number, p.order, mode);
        for (const auto selection : {HistorySelection::so_no, HistorySelection::ship_dates, HistorySelection::all})
            (void)load_history_table(m, HistoryOrderType::all, selection, number, p.day, p.line);
    });
}

void find_orders(Module& m, std::string_view number, const Picks& p) {
    fuzz::step([&] {
        for (const auto mode : {SoSearchMode::number, SoSearchMode::account, SoSearchMode::customer,
                                SoSearchMode::salesperson, SoSearchMode::terms})
            (void)find_sales_order(m, number, p.order, mode);
        (void)load_sorted_so_headers(m);
        (void)find_free_so_record(m);
        (void)find_free_nonstock_record(m);
    });
}

void use_free_lists_and_structure(Module& m, const Picks& p) {
    fuzz::step([&] {
        OpenFiles files(m);
        bool used_up = false;
        (void)take_free_record<SalesOrderLine>(files, used_up);
        (void)take_free_record<StructureLinkRecord>(files, used_up);
    });
    fuzz::step([&] { rebuild_line_free_list(m); });
    fuzz::step([&] {
        ItemRecord parent;
        OpenFiles files(m);
        parent = files.record<ItemRecord>(p.item).value_or(ItemRecord{});
        StructureLinkRecord link;
        read_structure_link(files, p.line, link);
        remove_structure(files, p.item, parent);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder("orders");
    fuzz::FuzzInput input(data, size);
    const Picks p = picks_of(input.part());
    const auto number_bytes = input.part();
    const std::string_view number(reinterpret_cast<const char*>(number_bytes.data()), number_bytes.size());
    for (const char* name : files_of_input) folder.write(name, input.part());

    fuzz::ModuleRun run(folder.path());
    Module& m = run.m();
    read_for_report(m, p);
    find_orders(m, number, p);
    read_history(m, number, p);
    // The steps that write go last: the reads above see the input's files.
    walk_and_change_chains(m, p);
    use_free_lists_and_structure(m, p);
    return 0;
}
