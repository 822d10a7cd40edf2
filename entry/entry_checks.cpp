/*
 * Moves data between the records held in an EntryContext and the text fields of their forms. The
 * load functions fill a form from a record, or with start values for a new customer or order; the
 * check functions convert the texts back into the same record. A check returns 0 when the record
 * is ready, 1 when a field is marked, and -1 for an empty key or a refused credit. Since the
 * records are changed in place, a rejected pass can leave values behind that the next pass has to
 * overwrite. Storing the record is left to the caller.
 */
#include "entry/entry_checks.h"

#include <string>

#include "entry/entry_numbers.h"
#include "masters/master_access.h"
#include "orders/credit_check.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::entry {

namespace {

std::string value_of(std::span<const FieldDescriptor> form, int field) {
    // field is used directly as the index, and a span does not check it, so it must lie within the
    // form.
    return std::string(form[static_cast<std::size_t>(field)].value_text());
}

void set_value(std::span<FieldDescriptor> form, int field, std::string_view text) {
    form[static_cast<std::size_t>(field)].set_value(text);
}

void reject(std::span<FieldDescriptor> form, int field, bool& rejected) {
    // Sets the flag but does not clear it, so one flag can serve a whole pass in which several
    // fields are marked.
    form[static_cast<std::size_t>(field)].error_mark = 1;
    rejected = true;
}

// A 0 means that no character is stored; it gives an empty text and not a text holding a NUL.
std::string one_character(int c) { return c == 0 ? std::string() : std::string(1, static_cast<char>(c)); }

// A key number below 1 stands for no record: record 0 and empty records
// carry 0, and a negative number would be a key no list or prompt can reach.
bool usable_key(std::int32_t number) { return number >= 1; }

// A number for a new master record: at least 1 and not on file yet.
bool new_number_free(Module& m, MasterSearch mode, std::int32_t number) {
    // The key is tested first, so a 0 or negative number is refused without a search that could
    // match an empty record.
    return usable_key(number) && find_master_record(m, mode, {}, number) == 0;
}

// Keeps the low 16 bits, so a value must lie between -32768 and 32767 to come through unchanged.
std::int16_t as_int16(std::int32_t value) { return static_cast<std::int16_t>(value); }

// The six address fields in form order (name 1, name 2, street, city and
// state, ZIP, phone), of the bill-to block or the ship-to block.
std::string address_field(const CustomerRecord& r, bool ship_to, int i) {
    // i runs from 0 to 5; the default branch is item 5, the phone.
    switch (i) {
    case 0: return ship_to ? r.ship_to_name1() : r.bill_to_name1();
    case 1: return ship_to ? r.ship_to_name2() : r.bill_to_name2();
    case 2: return ship_to ? r.ship_to_street() : r.bill_to_street();
    case 3: return ship_to ? r.ship_to_city_st() : r.bill_to_city_st();
    case 4: return ship_to ? r.ship_to_zip() : r.bill_to_zip();
    default: return ship_to ? r.ship_to_phone() : r.bill_to_phone();
    }
}

void set_address_field(CustomerRecord& r, bool ship_to, int i, std::string_view v) {
    // The numbering must stay the same as in address_field, because texts shown through one are
    // stored through the other.
    switch (i) {
    case 0: ship_to ? r.set_ship_to_name1(v) : r.set_bill_to_name1(v); break;
    case 1: ship_to ? r.set_ship_to_name2(v) : r.set_bill_to_name2(v); break;
    case 2: ship_to ? r.set_ship_to_street(v) : r.set_bill_to_street(v); break;
    case 3: ship_to ? r.set_ship_to_city_st(v) : r.set_bill_to_city_st(v); break;
    case 4: ship_to ? r.set_ship_to_zip(v) : r.set_bill_to_zip(v); break;
    default: ship_to ? r.set_ship_to_phone(v) : r.set_bill_to_phone(v); break;
    }
}

}  // namespace

// --- Customer ------------------------------------------------------------

void load_customer_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.customer;
    const CustomerRecord& r = c.customer();
    // Each block takes six fields in a row, so the same i names the same item in both: i = 4 is
    // the ZIP of either. This runs for a new customer too, so the address texts then come from
    // whatever the context's record holds.
    for (int i = 0; i < 6; ++i) {
        set_value(form, customer_field::bill_to_first + i, address_field(r, false, i));
        set_value(form, customer_field::ship_to_first + i, address_field(r, true, i));
    }
    if (adding) {
        set_value(form, customer_field::salesperson, "");
        // With Y the check takes the ship-to address of a new customer from the bill-to fields.
        set_value(form, customer_field::copy_ship_to, "Y");
        set_value(form, customer_field::terms, "");
        set_value(form, customer_field::sales_tax, "");
        set_value(form, customer_field::tax_exempt, "N");
        set_value(form, customer_field::discount, "");
        set_value(form, customer_field::finance_charge, "");
        set_value(form, customer_field::credit_limit, "");
        return;
    }
    set_value(form, customer_field::salesperson, whole_text(r.salesperson_no()));
    // Unchanged ship-to fields stay as stored unless the user asks for the copy.
    set_value(form, customer_field::copy_ship_to, "N");
    // The record holds the record number of its terms while the form shows the code, so the terms
    // record is read here; the check searches the code to get the number back.
    TermsRecord terms;
    read_master_record(m, r.terms_rec(), terms);
    set_value(form, customer_field::terms, terms.terms_code());
    // Record number 0 means no sales tax and is shown as an empty field, which the check turns
    // back into 0.
    if (r.tax_rec() == 0) {
        set_value(form, customer_field::sales_tax, "");
    } else {
        SalesTaxRecord tax;
        read_master_record(m, r.tax_rec(), tax);
        set_value(form, customer_field::sales_tax, tax.tax_code());
    }
    set_value(form, customer_field::tax_exempt, r.tax_exempt());
    set_value(form, customer_field::discount, decimal_text(r.discount_pct(), 4, 1));
    set_value(form, customer_field::finance_charge, decimal_text(r.finance_charge_pct(), 4, 1));
    set_value(form, customer_field::credit_limit, significant_text(r.credit_limit(), 8));
}

// Converts the whole form and goes on after a rejected field, so all wrong fields are marked in
// one pass. Only the -1 for an empty number returns early, before the record is touched; with 1
// the record already holds the new values, including rejected ones.
int check_customer_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.customer;
    clear_error_marks(form, customer_field_count);
    CustomerRecord& r = c.customer();
    bool rejected = false;

    // The number is read only for a new customer; on a change the record keeps the one it has.
    if (adding) {
        const std::string key = value_of(form, customer_field::number);
        if (key.empty()) return -1;
        const std::int32_t number = whole_value(key);
        r.set_customer_no(as_int16(number));
        if (!new_number_free(m, MasterSearch::customer_no, number)) reject(form, customer_field::number, rejected);
    }

    const std::int32_t salesperson_no = whole_value(value_of(form, customer_field::salesperson));
    r.set_salesperson_no(as_int16(salesperson_no));
    if (find_master_record(m, MasterSearch::salesperson_no, {}, salesperson_no) == 0)
        reject(form, customer_field::salesperson, rejected);

    for (int i = 0; i < 6; ++i) set_address_field(r, false, i, value_of(form, customer_field::bill_to_first + i));

    const std::string copy = value_of(form, customer_field::copy_ship_to);
    if (copy != "Y" && copy != "N") reject(form, customer_field::copy_ship_to, rejected);
    // With Y the bill-to fields are read a second time and the texts typed in the ship-to fields
    // are ignored. For N, and also for a wrong answer that was just marked, the ship-to fields are
    // used.
    const int ship_source = copy == "Y" ? customer_field::bill_to_first : customer_field::ship_to_first;
    for (int i = 0; i < 6; ++i) set_address_field(r, true, i, value_of(form, ship_source + i));

    const std::int16_t terms_rec =
        find_master_record(m, MasterSearch::terms_code, value_of(form, customer_field::terms), 0);
    r.set_terms_rec(terms_rec);
    if (terms_rec == 0) reject(form, customer_field::terms, rejected);

    // An empty code is a valid answer and is stored as record 0, so it has to be told apart from a
    // typed code that the search does not find, which also gives 0 but is marked.
    const std::string tax_code = value_of(form, customer_field::sales_tax);
    if (tax_code.empty()) {
        r.set_tax_rec(0);
    } else {
        const std::int16_t tax_rec = find_master_record(m, MasterSearch::tax_code, tax_code, 0);
        r.set_tax_rec(tax_rec);
        if (tax_rec == 0) reject(form, customer_field::sales_tax, rejected);
    }

    r.set_tax_exempt(value_of(form, customer_field::tax_exempt));
    r.set_discount_pct(static_cast<float>(decimal_value(value_of(form, customer_field::discount))));
    r.set_finance_charge_pct(static_cast<float>(decimal_value(value_of(form, customer_field::finance_charge))));
    // Read as a whole number and then held as a float, which is exact for whole numbers up to
    // 16777216.
    r.set_credit_limit(static_cast<float>(whole_value(value_of(form, customer_field::credit_limit))));
    return rejected ? 1 : 0;
}

// --- Salesperson ---------------------------------------------------------

void load_salesperson_form(EntryContext& c) {
    std::span<FieldDescriptor> form = c.forms.salesperson;
    const SalespersonRecord& r = c.salesperson;
    // Field 1, the salesperson number, is not filled: the check reads it only when a salesperson
    // is added.
    set_value(form, 2, r.first_name());
    set_value(form, 3, r.last_name());
    set_value(form, 4, whole_text_or_empty(r.clock_no()));
    set_value(form, 5, whole_text_or_empty(r.region()));
}

// The number is the only field that can be rejected here, so the check returns at once and does
// not collect marks as the customer check does. It is tested before the first set call, so neither
// -1 nor 1 changes the record.
int check_salesperson_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.salesperson;
    clear_error_marks(form, salesperson_field_count);
    SalespersonRecord& r = c.salesperson;
    if (adding) {
        const std::string key = value_of(form, 1);
        if (key.empty()) return -1;
        const std::int32_t number = whole_value(key);
        if (!new_number_free(m, MasterSearch::salesperson_no, number)) {
            form[1].error_mark = 1;
            return 1;
        }
        r.set_salesperson_no(as_int16(number));
    }
    r.set_first_name(value_of(form, 2));
    r.set_last_name(value_of(form, 3));
    r.set_clock_no(as_int16(whole_value(value_of(form, 4))));
    r.set_region(as_int16(whole_value(value_of(form, 5))));
    return 0;
}

// --- Marketing account ---------------------------------------------------

void load_account_form(EntryContext& c) { set_value(c.forms.account, 2, c.account.description()); }

// Follows the same steps as check_salesperson_form: a new number is tested before the record is
// touched, and on a change field 1 is not read, so the account keeps its number.
int check_account_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.account;
    clear_error_marks(form, account_field_count);
    MarketingAccountRecord& r = c.account;
    if (adding) {
        const std::string key = value_of(form, 1);
        if (key.empty()) return -1;
        const std::int32_t number = whole_value(key);
        if (!new_number_free(m, MasterSearch::account_no, number)) {
            form[1].error_mark = 1;
            return 1;
        }
        r.set_account_no(as_int16(number));
    }
    r.set_description(value_of(form, 2));
    return 0;
}

// --- Sales tax -----------------------------------------------------------

void load_sales_tax_form(EntryContext& c) {
    std::span<FieldDescriptor> form = c.forms.sales_tax;
    const SalesTaxRecord& r = c.sales_tax;
    // The code is loaded as well, because the check reads field 1 on a change too and gives up the
    // entry when it is empty.
    set_value(form, 1, r.tax_code());
    set_value(form, 2, r.description());
    set_value(form, 3, decimal_text(r.tax_rate(), 8, 2));
}

int check_sales_tax_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.sales_tax;
    clear_error_marks(form, sales_tax_field_count);
    SalesTaxRecord& r = c.sales_tax;
    const std::string code = value_of(form, 1);
    if (code.empty()) return -1;
    // Only a new code is searched for: on a change, a code left as it was would find the very
    // record being changed.
    if (adding) {
        if (find_master_record(m, MasterSearch::tax_code, code, 0) != 0) {
            form[1].error_mark = 1;
            return 1;
        }
    }
    r.set_tax_code(code);
    r.set_description(value_of(form, 2));
    r.set_tax_rate(static_cast<float>(decimal_value(value_of(form, 3))));
    return 0;
}

// --- Terms ---------------------------------------------------------------

void load_terms_form(EntryContext& c) {
    std::span<FieldDescriptor> form = c.forms.terms;
    const TermsRecord& r = c.terms;
    set_value(form, 1, r.terms_code());
    set_value(form, 2, r.description());
    set_value(form, 3, whole_text_or_empty(r.net_days()));
    set_value(form, 4, whole_text_or_empty(r.discount_days()));
    // A discount of 0 is shown as an empty field and not as a figure.
    set_value(form, 5, r.discount_pct() == 0.0f ? std::string() : decimal_text(r.discount_pct(), 8, 2));
}

int check_terms_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.terms;
    clear_error_marks(form, terms_field_count);
    TermsRecord& r = c.terms;
    const std::string code = value_of(form, 1);
    // An empty code ends the entry for a change as well as for a new record, before anything is
    // written into the terms.
    if (code.empty()) return -1;
    // As with the sales tax, the search is made for new records only, since unchanged terms would
    // find themselves.
    if (adding) {
        if (find_master_record(m, MasterSearch::terms_code, code, 0) != 0) {
            form[1].error_mark = 1;
            return 1;
        }
    }
    r.set_terms_code(code);
    r.set_description(value_of(form, 2));
    r.set_net_days(as_int16(whole_value(value_of(form, 3))));
    r.set_discount_days(as_int16(whole_value(value_of(form, 4))));
    r.set_discount_pct(static_cast<float>(decimal_value(value_of(form, 5))));
    return 0;
}

// --- Sales order header --------------------------------------------------

void load_order_header_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.order_header;
    // The form lives in the context and is used again for the next order, so marks left by an
    // earlier check are removed before it is shown.
    clear_error_marks(form, order_header_field_count);
    ui::Display& d = m.display;
    const SalesOrderHeader& h = c.header();
    if (adding) {
        // An account number of 0 means that none is configured. The message does not end the
        // entry: the form is still filled, but the check accepts only an account number of at
        // least 1 that is on file.
        if (m.config.inventory_account_no() == 0) {
            ui::set_text_color(d, d.text_color(ui::main_text));
            d.screen().clear_screen();
            ui::put_text(d,
                         "\n\n\n An Inventory Account # has not been entered in the\n\r /SECURITY/Change "
                         "Configuration/Marketing Acct# option.\n\n\r Add the same number to the \"Marketing "
                         "Accounts\" file.");
            ui::press_any_key(d, false);
        }
        // Clears the fields first, since those not given a start value below would keep the texts
        // of the order shown before.
        clear_values(form, 1, order_header_field_count);
        set_value(form, header_field::account, whole_text(m.config.inventory_account_no()));
        set_value(form, header_field::booked_date, ui::today_text());
        set_value(form, header_field::status, "10");
        set_value(form, header_field::printed, "N");
        return;
    }
    // The customer is read into the context's own record and not into a local one like the
    // account, salesperson and terms below, so it stays available after the form is loaded.
    read_master_record(m, h.customer_rec(), c.customer());
    set_value(form, header_field::customer, whole_text(c.customer().customer_no()));
    // The header stores record numbers, but the user types account numbers, salesperson numbers
    // and codes, so each master record is read to get the text to show.
    MarketingAccountRecord account;
    read_master_record(m, h.account_rec(), account);
    set_value(form, header_field::account, whole_text(account.account_no()));
    set_value(form, header_field::ship_via, h.ship_via());
    set_value(form, header_field::fob, h.fob());
    set_value(form, header_field::customer_po, h.customer_po_no());
    set_value(form, header_field::entered_by, h.entered_by());
    SalespersonRecord salesperson;
    read_master_record(m, h.salesperson_rec(), salesperson);
    set_value(form, header_field::salesperson, whole_text(salesperson.salesperson_no()));
    set_value(form, header_field::our_order, h.our_order_no());
    set_value(form, header_field::due_date, ui::shop_day_to_text(d, h.due_day()));
    set_value(form, header_field::remarks, h.remarks());
    TermsRecord terms;
    read_master_record(m, h.terms_rec(), terms);
    set_value(form, header_field::terms, terms.terms_code());
    set_value(form, header_field::discount, decimal_text(h.discount_pct(), 4, 1));
    set_value(form, header_field::booked_date, ui::shop_day_to_text(d, h.booked_day()));
    set_value(form, header_field::revision, whole_text(h.revision()));
    set_value(form, header_field::status, whole_text(h.status()));
    // The cast to unsigned keeps a character above 127 from becoming a negative int. A flag of 0
    // is shown as an empty field.
    set_value(form, header_field::printed, one_character(static_cast<unsigned char>(h.printed())));
}

// Looks up the record number behind each typed number or code, converts the dates, and writes the
// results into the header as it goes. The pass runs to the end even after a rejected field or a
// refused credit, so every field is converted and marked before the result is chosen.
int check_order_header_form(Module& m, EntryContext& c, bool adding) {
    std::span<FieldDescriptor> form = c.forms.order_header;
    clear_error_marks(form, order_header_field_count);
    ui::Display& d = m.display;
    SalesOrderHeader& h = c.header();
    bool rejected = false;
    bool refused = false;

    const std::int32_t customer_no = whole_value(value_of(form, header_field::customer));
    std::int16_t customer_rec = 0;
    if (usable_key(customer_no)) {
        if (const auto found = find_master<CustomerRecord>(m, MasterSearch::customer_no, {}, customer_no)) {
            customer_rec = found->rec;
            // The context's customer is replaced by the one just typed, because the credit check
            // below works on that record.
            c.customer() = found->record;
        }
    }
    // Written even when it is 0, so that the header does not keep the customer of an earlier pass
    // next to a rejected number.
    h.set_customer_rec(customer_rec);
    if (customer_rec == 0) reject(form, header_field::customer, rejected);

    // Credit is checked for new orders only. The inventory flag is set back to N on each such
    // pass, before the account test further down may set it to Y, so an account corrected between
    // two passes leaves no old Y behind.
    if (adding) {
        h.set_inventory_so('N');
        // Without a customer there is no limit to compare with; the rejected
        // field is shown again first.
        if (customer_rec != 0 && check_credit(m, c.customer(), h) != 0) refused = true;
    }

    const std::int32_t account_no = whole_value(value_of(form, header_field::account));
    const std::int16_t account_rec =
        usable_key(account_no) ? find_master_record(m, MasterSearch::account_no, {}, account_no) : 0;
    h.set_account_rec(account_rec);
    if (account_rec == 0) reject(form, header_field::account, rejected);
    // Only an account on file makes an inventory order: a change never takes
    // the flag back, so a rejected pass (an empty account while no inventory
    // account is configured, or a configured number missing from the file)
    // must not leave it set for the pass that is finally stored.
    if (account_rec != 0 && account_no == m.config.inventory_account_no()) h.set_inventory_so('Y');

    h.set_ship_via(value_of(form, header_field::ship_via));
    h.set_fob(value_of(form, header_field::fob));
    h.set_customer_po_no(value_of(form, header_field::customer_po));
    h.set_entered_by(value_of(form, header_field::entered_by));

    const std::int32_t salesperson_no = whole_value(value_of(form, header_field::salesperson));
    // An unusable number leaves the header's salesperson as it was, while a usable one that is not
    // on file sets it to 0. Both mark the field, so neither gets a result of 0.
    if (!usable_key(salesperson_no)) {
        reject(form, header_field::salesperson, rejected);
    } else {
        const std::int16_t salesperson_rec = find_master_record(m, MasterSearch::salesperson_no, {}, salesperson_no);
        h.set_salesperson_rec(salesperson_rec);
        if (salesperson_rec == 0) reject(form, header_field::salesperson, rejected);
    }

    h.set_our_order_no(value_of(form, header_field::our_order));
    // A shop day of 0 means that the text gave no date. The due date is required, so 0 is marked,
    // and the booked date below is handled in the same way.
    const ShopDay due = ui::text_to_shop_day(d, value_of(form, header_field::due_date));
    h.set_due_day(due);
    if (due == 0) reject(form, header_field::due_date, rejected);
    h.set_remarks(value_of(form, header_field::remarks));

    const std::int16_t terms_rec =
        find_master_record(m, MasterSearch::terms_code, value_of(form, header_field::terms), 0);
    h.set_terms_rec(terms_rec);
    if (terms_rec == 0) reject(form, header_field::terms, rejected);
    h.set_discount_pct(static_cast<float>(decimal_value(value_of(form, header_field::discount))));

    const ShopDay booked = ui::text_to_shop_day(d, value_of(form, header_field::booked_date));
    h.set_booked_day(booked);
    if (booked == 0) reject(form, header_field::booked_date, rejected);

    const std::string printed = value_of(form, header_field::printed);
    // The reverse of one_character: an empty field is stored as a 0 character, and of a longer
    // text only the first character counts.
    h.set_printed(printed.empty() ? '\0' : printed.front());
    const auto revision = static_cast<std::int8_t>(whole_value(value_of(form, header_field::revision)));
    // A new revision has to be printed again: typing 3 over a stored 2 sets N whatever the printed
    // field says. This must come after the set_printed above, which would otherwise put the typed
    // flag back.
    if (revision != h.revision()) h.set_printed('N');
    // A rejected pass keeps the revision the order had, so that the pass
    // that finally stores a new revision still marks the order unprinted.
    if (!rejected) h.set_revision(revision);
    h.set_status(static_cast<std::int8_t>(whole_value(value_of(form, header_field::status))));

    // The refusal comes before the marks: an order with refused credit returns -1 even when fields
    // were rejected in the same pass.
    if (refused) return -1;
    return rejected ? 1 : 0;
}

// Called with the text of one header field; only the customer field has an effect. A customer on
// file supplies the salesperson, terms and discount as texts the user can still change. A number
// that is unusable or not on file changes nothing here and is marked later by the check.
void customer_defaults_hook(Module& m, EntryContext& c, int /*form_kind*/, int field, std::string_view text) {
    if (field != header_field::customer) return;
    const std::int32_t number = whole_value(text);
    if (!usable_key(number)) return;
    const auto found = find_master<CustomerRecord>(m, MasterSearch::customer_no, {}, number);
    if (!found) return;
    CustomerRecord& customer = c.customer();
    customer = found->record;
    std::span<FieldDescriptor> form = c.forms.order_header;
    set_value(form, header_field::salesperson, whole_text(customer.salesperson_no()));
    TermsRecord terms;
    read_master_record(m, customer.terms_rec(), terms);
    set_value(form, header_field::terms, terms.terms_code());
    set_value(form, header_field::discount, significant_text(customer.discount_pct(), 4));

    // Field 7 is on the first page: show the new value in its place.
    ui::Display& d = m.display;
    Screen& screen = d.screen();
    // Position and attribute are saved because the field is drawn while the user is elsewhere in
    // the form; both are put back at the end so that entry goes on where it was.
    const int x = screen.cursor_x(), y = screen.cursor_y();
    const std::uint8_t attribute = screen.attribute();
    const FieldDescriptor& f = form[header_field::salesperson];
    std::string shown(f.value_text());
    // Filled with blanks to the field's width so that a longer number shown before is wiped out:
    // in a field of width 4, "12" is written as "12" and two blanks.
    shown.resize(static_cast<std::size_t>(f.width), ' ');
    // The fields stand two rows apart starting at row 4, so field 7 is in row 4 + 2 * 6 = 16. The
    // value starts four columns beyond the length of the prompt. Both figures must agree with how
    // the form itself is drawn.
    ui::go_to(d, static_cast<int>(f.prompt_text().size()) + 4, 4 + 2 * (header_field::salesperson - 1));
    ui::set_text_color(d, d.text_color(ui::data_screen));
    ui::put_text(d, shown);
    screen.set_attribute(attribute);
    ui::go_to(d, x, y);
}

// --- Sales order line (change) -------------------------------------------

void load_line_change_form(Module& m, EntryContext& c) {
    std::span<FieldDescriptor> form = c.forms.line;
    const SalesOrderLine& line = c.line();
    set_value(form, line_field::qty_ordered, decimal_text(line.qty_ordered(), 8, 2));
    // Only the low byte is taken as the character: a value of 0x0159 would give 0x59, the letter
    // Y. A low byte of 0 shows an empty field.
    set_value(form, line_field::discount_applies, one_character(line.discount_applies() & 0xFF));
    set_value(form, line_field::unit_price, decimal_text(line.unit_price(), 9, 3));
    set_value(form, line_field::qty_shipped, decimal_text(line.qty_shipped(), 8, 2));
    // Day 0 means that the line has no shipping date, so the field is left empty and 0 is not
    // converted as a date.
    set_value(form, line_field::date_shipped,
              line.shipped_day() == 0 ? std::string() : ui::shop_day_to_text(m.display, line.shipped_day()));
}

}  // namespace qk::entry
