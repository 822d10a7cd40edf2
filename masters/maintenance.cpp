#include "masters/maintenance.h"

#include <string>
#include <type_traits>

#include "commissions/commission_history_file.h"
#include "entry/record_entry.h"
#include "frame/memory_check.h"
#include "masters/master_entry.h"
#include "orders/sales_order_files.h"
#include "records/invoice.h"
#include "shipping/history_file.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using entry::EntryKind;

void run_entry(Module& m, bool adding, EntryKind kind) {
    entry::EntryContext context;
    entry::enter_record(m, context, adding ? 1 : 0, kind);
}

void run_customer_entry(Module& m, bool adding) {
    CustomerArea area = allocate_customer_records(m, 1);
    entry::EntryContext context;
    context.use_customer_area(area);
    entry::enter_record(m, context, adding ? 1 : 0, EntryKind::customer_entry);
}

// Shows a refusal when the check found a record that refers to the one
// being deleted.
bool refuse_when(Module& m, bool referred_to, const char* message) {
    if (referred_to) ui::put_text(m.display, message);
    return referred_to;
}

// Each check takes the working record its search reads into.
bool open_order_refers(Module& m, std::int16_t rec, SoSearchMode mode) {
    WorkingArray<SalesOrderHeader> header = allocate_so_headers(m, 1);
    return find_sales_order(m, {}, rec, mode).has_value();
}

bool customer_refers(Module& m, std::int16_t rec, MasterSearch mode) {
    CustomerArea customer = allocate_customer_records(m, 1);
    return find_master_record(m, mode, {}, rec) != 0;
}

bool invoice_refers(Module& m, std::int16_t rec) {
    auto memory = allocate_working(m, "INVOICE", static_cast<std::uint32_t>(InvoiceHeader::size));
    return find_master_record(m, MasterSearch::invoice_terms_rec, {}, rec) != 0;
}

void refused_beep(Module& m) { ui::beep(m.display, 500, ui::refused_beep_ms); }

template <typename Record>
void delete_code(Module& m, const char* title, const char* prompt) {
    ui::Display& d = m.display;
    ui::title_line(d, false, title);
    for (;;) {
        MasterEntry<Record> e = enter_master_code<Record>(m, prompt);
        const std::int16_t rec = e.rec;
        if (rec == 0) return;
        Record& current = e.record;

        bool refused = false;
        if constexpr (std::is_same_v<Record, SalesTaxRecord>) {
            refused |= refuse_when(m, customer_refers(m, rec, MasterSearch::customer_tax_rec),
                                   "\n\r There is an Customer # with this number. Can't delete");
        } else if constexpr (std::is_same_v<Record, TermsRecord>) {
            refused |= refuse_when(m, customer_refers(m, rec, MasterSearch::customer_terms_rec),
                                   "\n\r There is an Customer # with this number. Can't delete");
            refused |= refuse_when(m, open_order_refers(m, rec, SoSearchMode::terms),
                                   "\n\r There is an S/O with this code. Can't delete");
            refused |= refuse_when(m, invoice_refers(m, rec), "\n\r There is an INVOICE with this code. Can't delete");
        } else {
            refused |= refuse_when(m, open_order_refers(m, rec, SoSearchMode::account),
                                   "\n\r There is an open S/O with this number. Can't delete");
            refused |= refuse_when(m, e.number == m.config.inventory_account_no(),
                                   "\n\r This number is in the Configuration. Can't delete");
        }
        if (refused) {
            refused_beep(m);
            continue;
        }
        if constexpr (std::is_same_v<Record, MarketingAccountRecord>)
            current.set_account_no(0);
        else
            current.bytes()[0] = 0;  // the code's first byte: the rest stays as it was
        if (write_master_record(m, rec, current) != 0) ui::put_text(d, "    DELETED");
    }
}

}  // namespace

void add_customer(Module& m) { run_customer_entry(m, true); }
void change_customer(Module& m) { run_customer_entry(m, false); }
void add_salesperson(Module& m) { run_entry(m, true, EntryKind::salesperson_entry); }
void change_salesperson(Module& m) { run_entry(m, false, EntryKind::salesperson_entry); }
void add_account(Module& m) { run_entry(m, true, EntryKind::account_entry); }
void change_account(Module& m) { run_entry(m, false, EntryKind::account_entry); }
void add_sales_tax(Module& m) { run_entry(m, true, EntryKind::sales_tax_entry); }
void change_sales_tax(Module& m) { run_entry(m, false, EntryKind::sales_tax_entry); }
void add_terms(Module& m) { run_entry(m, true, EntryKind::terms_entry); }
void change_terms(Module& m) { run_entry(m, false, EntryKind::terms_entry); }

void delete_customer(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "DELETE A CUSTOMER NUMBER");
    CustomerArea area = allocate_customer_records(m, 1);
    for (;;) {
        const MasterEntry<CustomerRecord> e = enter_customer_number(m);
        if (e.rec == 0) return;
        area.current() = e.record;
        bool refused = false;
        refused |= refuse_when(m, open_order_refers(m, e.rec, SoSearchMode::customer),
                               "\n\r There is an open S/O with this #, Can't delete.");
        refused |= refuse_when(m, find_history_record(m, {}, e.rec, history_by_customer) != 0,
                               "\n\r There is a History S/O with this #, Can't delete.");
        if (refused) {
            refused_beep(m);
            ui::put_text(d, "\n\r");
            continue;
        }
        area.current().set_customer_no(0);
        if (write_master_record(m, e.rec, area.current()) != 0) ui::put_text(d, "   DELETED");
    }
}

void delete_salesperson(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "SALESPERSON NUMBER DELETE");
    for (;;) {
        const MasterEntry<SalespersonRecord> e = enter_salesperson_number(m);
        if (e.rec == 0) return;
        SalespersonRecord current = e.record;
        bool refused = false;
        refused |= refuse_when(m, open_order_refers(m, e.rec, SoSearchMode::salesperson),
                               "\n\r There is an open S/O with this number, Can't delete.");
        refused |= refuse_when(m, find_history_record(m, {}, e.rec, history_by_salesperson) != 0,
                               "\n\r There is a History S/O with this number, Can't delete.");
        refused |= refuse_when(m, find_commission_history(m, e.rec) != 0,
                               "\n\r There is Comm. History with this number, Can't delete.");
        if (refused) {
            refused_beep(m);
            ui::put_text(d, "\n\r");
            continue;
        }
        current.set_salesperson_no(0);
        if (write_master_record(m, e.rec, current) != 0) ui::put_text(d, "   DELETED");
    }
}

void delete_master_code(Module& m, MasterKind kind) {
    switch (kind) {
    case MasterKind::sales_tax:
        delete_code<SalesTaxRecord>(m, "DELETE A SALES TAX CODE", "\n\n\r ST Code to Delete");
        break;
    case MasterKind::terms: delete_code<TermsRecord>(m, "DELETE A TERMS CODE", "\n\n\r Terms Code to Delete"); break;
    case MasterKind::marketing_account:
        delete_code<MarketingAccountRecord>(m, "DELETE AN ACCOUNT NUMBER", "\n\n\r Account # to Delete");
        break;
    default: break;
    }
}

Operations maintenance_operations() {
    return {
        {MenuOperation::add_customer, add_customer},
        {MenuOperation::change_customer, change_customer},
        {MenuOperation::delete_customer, delete_customer},
        {MenuOperation::add_salesperson, add_salesperson},
        {MenuOperation::change_salesperson, change_salesperson},
        {MenuOperation::delete_salesperson, delete_salesperson},
        {MenuOperation::add_volume_discount,
         [](Module& m) { run_entry(m, true, EntryKind::volume_discount_entry); }},
        {MenuOperation::change_volume_discount,
         [](Module& m) { run_entry(m, false, EntryKind::volume_discount_entry); }},
        {MenuOperation::add_account, add_account},
        {MenuOperation::change_account, change_account},
        {MenuOperation::delete_account, [](Module& m) { delete_master_code(m, MasterKind::marketing_account); }},
        {MenuOperation::add_sales_tax, add_sales_tax},
        {MenuOperation::change_sales_tax, change_sales_tax},
        {MenuOperation::delete_sales_tax, [](Module& m) { delete_master_code(m, MasterKind::sales_tax); }},
        {MenuOperation::add_terms, add_terms},
        {MenuOperation::change_terms, change_terms},
        {MenuOperation::delete_terms, [](Module& m) { delete_master_code(m, MasterKind::terms); }},
    };
}

}  // namespace qk
