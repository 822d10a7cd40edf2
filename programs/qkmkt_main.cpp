// The sales module. Started by the suite's main program with three arguments.

#include <iostream>
#include <string>
#include <vector>

#include "commissions/close_commissions.h"
#include "commissions/commission_history_file.h"
#include "commissions/commission_rates.h"
#include "commissions/commission_reports.h"
#include "frame/program_entry.h"
#include "init/initialize.h"
#include "masters/listings.h"
#include "masters/maintenance.h"
#include "masters/volume_discount_screens.h"
#include "orders/close_orders.h"
#include "orders/history_file.h"
#include "orders/line_free_list.h"
#include "orders/order_operations.h"
#include "orders/order_references.h"
#include "orders/print_sales_orders.h"
#include "platform/console.h"
#include "platform/gnu_options.h"
#include "platform/printer.h"
#include "platform/start_faults.h"
#include "platform/start_options.h"
#include "programs/program_usage.h"
#include "records/history.h"
#include "reports/bookings_report.h"
#include "reports/customer_list.h"
#include "reports/history_report.h"
#include "reports/sales_order_costs.h"
#include "reports/so_inquiry_menu.h"
#include "shipping/invoice_references.h"
#include "shipping/ship_sales_orders.h"

namespace {

using qk::Module;

// What the master file deletes ask before a record goes: the files of the
// orders, the shipping history, the invoices and the commission history.
qk::MasterReferences master_references() {
    // Builds one check per search mode. The inner lambda captures mode by value because it is
    // called long after open_order has returned; a reference would dangle.
    const auto open_order = [](qk::SoSearchMode mode) {
        return [mode](Module& m, std::int16_t rec) { return qk::open_order_refers(m, rec, mode); };
    };
    // Does the same for the shipping history, again with match captured by value. The search
    // result is compared with 0, which counts as no reference found.
    const auto history = [](qk::HistoryMatch match) {
        return [match](Module& m, std::int16_t rec) { return qk::find_history_record(m, {}, rec, match) != 0; };
    };
    // Which files are asked depends on the master record: a customer is looked for in open orders
    // and history, a salesperson in those and the commission history, terms in open orders and
    // invoices, an account in open orders alone. A new kind of file that refers to a master record
    // needs its check added here.
    qk::MasterReferences references;
    references.open_order_by_customer = open_order(qk::SoSearchMode::customer);
    references.open_order_by_salesperson = open_order(qk::SoSearchMode::salesperson);
    references.open_order_by_account = open_order(qk::SoSearchMode::account);
    references.open_order_by_terms = open_order(qk::SoSearchMode::terms);
    references.history_by_customer = history(qk::history_by_customer);
    references.history_by_salesperson = history(qk::history_by_salesperson);
    references.invoice_by_terms = qk::invoice_refers_to_terms;
    // Record 0 of the commission history is reserved, so a result of 0 can stand for no match and
    // any other number means the salesperson is still referred to.
    references.commission_history_by_salesperson = [](Module& m, std::int16_t rec) {
        return qk::find_commission_history(m, rec) != 0;
    };
    return references;
}

// The operations of the menu entries and the launch modes that the
// subsystems linked into the module provide.
qk::ModuleHooks module_hooks() {
    // Entries are filled by assignment, so the order matters where an id comes up twice: the two
    // loops run first, and a single assignment further down replaces what a loop put under the
    // same id.
    qk::ModuleHooks hooks;
    hooks.rebuild_line_free_list = qk::rebuild_line_free_list;
    // This hook calls initialize_sales_files directly, whereas the menu entry initialize_marketing
    // below goes through confirm_initialization. A change to one path does not reach the other.
    hooks.initialize_files = [](qk::Module& m) { qk::initialize_sales_files(m, false); };
    using Op = qk::MenuOperation;
    // The MasterReferences passed here is a temporary that is gone once the loop ends. The
    // operations kept in hooks run later, so they need their own copies of the checks.
    for (const auto& [id, operation] : qk::maintenance_operations(master_references())) hooks.operations[id] = operation;
    for (const auto& [id, operation] : qk::order_operations()) hooks.operations[id] = operation;
    hooks.operations[Op::volume_discount_list] = qk::list_volume_discounts;
    hooks.operations[Op::delete_volume_discount] = qk::delete_volume_discounts;
    hooks.operations[Op::initialize_marketing] = qk::confirm_initialization;
    hooks.operations[Op::customer_number_list] = qk::list_customers;
    // An operation is called with the module alone, so functions that take a further argument are
    // wrapped in a lambda that fixes it, here the master file to list.
    hooks.operations[Op::salesperson_list] = [](qk::Module& m) { qk::list_master_file(m, qk::MasterKind::salesperson); };
    hooks.operations[Op::account_number_list] = [](qk::Module& m) {
        qk::list_master_file(m, qk::MasterKind::marketing_account);
    };
    hooks.operations[Op::sales_tax_list] = [](qk::Module& m) { qk::list_master_file(m, qk::MasterKind::sales_tax); };
    hooks.operations[Op::sales_order_costs] = qk::sales_order_costs;
    hooks.operations[Op::bookings_all] = [](qk::Module& m) { qk::bookings_report(m, qk::BookingKind::all); };
    hooks.operations[Op::bookings_selected] = [](qk::Module& m) { qk::bookings_report(m, qk::BookingKind::selected); };
    hooks.operations[Op::bookings_exceptions] = [](qk::Module& m) {
        qk::bookings_report(m, qk::BookingKind::exceptions);
    };
    // In the commission reports the flag picks the variant: for the history, false is the plain
    // entry and true the selected one.
    hooks.operations[Op::current_commissions] = [](qk::Module& m) { qk::current_commissions_report(m, false); };
    hooks.operations[Op::commission_history] = [](qk::Module& m) { qk::commission_history_report(m, false); };
    hooks.operations[Op::selected_commission_history] = [](qk::Module& m) {
        qk::commission_history_report(m, true);
    };
    hooks.operations[Op::enter_commission_rates] = qk::enter_commission_rates;
    hooks.operations[Op::close_commissions] = qk::close_commissions;
    hooks.operations[Op::terms_list] = [](qk::Module& m) { qk::list_master_file(m, qk::MasterKind::terms); };
    // From here the flag means prices for the history and inquiry entries, false without and true
    // with them; for print_sales_orders below, true is the shipped orders.
    hooks.operations[Op::history_without_prices] = [](qk::Module& m) { qk::sales_order_history_report(m, false); };
    hooks.operations[Op::history_with_prices] = [](qk::Module& m) { qk::sales_order_history_report(m, true); };
    hooks.operations[Op::close_completed_orders] = qk::close_completed_orders;
    hooks.operations[Op::inquiry_without_prices] = [](qk::Module& m) { qk::so_inquiry_menu(m, false); };
    hooks.operations[Op::inquiry_with_prices] = [](qk::Module& m) { qk::so_inquiry_menu(m, true); };
    hooks.operations[Op::print_sales_orders] = [](qk::Module& m) { qk::print_sales_orders(m, false); };
    hooks.operations[Op::print_shipped_orders] = [](qk::Module& m) { qk::print_sales_orders(m, true); };
    hooks.operations[Op::ship_sales_order] = qk::ship_sales_orders;
    return hooks;
}

}  // namespace

// The steps depend on each other: options are answered, the environment is read and checked,
// faults are armed and settings exported, and only then are the console and printer opened and the
// module run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Returning here leaves the environment unread and the console unopened, so the text goes to
    // plain standard output or error.
    if (auto answered = qk::answer_gnu_option({"qkmkt", qk::usage::qkmkt, QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    const qk::StartOptions start = qk::StartOptions::from_environment();
    // Exit code 2 marks unusable start options and is returned before anything is armed, exported
    // or opened.
    if (!qk::start_options_usable(start, "qkmkt")) return 2;
    qk::arm_start_faults(start);
    // The programs the module starts (in other folders) append to the same
    // trace and print to the same file.
    qk::export_to_children(start);
    // Declared before the printer, the console is destroyed after it, since locals go in reverse
    // order.
    auto console = qk::open_console("qkmkt", start.console);
    qk::Printer printer(start.printer, start.printer_status);
    // args is passed on unparsed, so checking for the three arguments and the launch mode is left
    // to run_module. The hooks are a temporary that lasts until this call returns.
    int exit_code = qk::run_module(*console, printer, start, args, module_hooks());
    console->finish(exit_code);
    return exit_code;
}
