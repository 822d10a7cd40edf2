/*
 * Moves a sales order header between its record and the text fields of its form. The header stores
 * record numbers of customer, account, salesperson and terms, while the form shows their own
 * numbers and codes, so loading reads each master record and checking searches for it again. The
 * check converts the fields into a header, and copy_header_form_fields then carries just those
 * fields onto another copy of the order. While the user types, customer_defaults fills in fields
 * that follow from the customer. The line form is only filled here.
 */
#include "orders/order_checks.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "entry/entry_numbers.h"
#include "masters/master_access.h"
#include "masters/master_checks.h"
#include "orders/credit_check.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using entry::decimal_text;
using entry::int16_high;
using entry::int16_low;
using entry::reject;
using entry::set_value;
using entry::value_of;
using entry::whole_text;

// Revision and status are held in one byte each.
constexpr std::int32_t int8_low = std::numeric_limits<std::int8_t>::min();
// The highest number accepted is 127; 128 would turn into -128 when cast to the one-byte field.
constexpr std::int32_t int8_high = std::numeric_limits<std::int8_t>::max();

// A zero byte becomes an empty field, not a string holding a zero character. The check turns an
// empty printed field back into zero, so the value survives a load and a check.
std::string one_character(int c) { return c == 0 ? std::string() : std::string(1, static_cast<char>(c)); }

// A master number typed into the header: the customer, account and
// salesperson numbers are 16-bit keys. A number written with an exponent
// or beyond 16 bits is no key, and gives 0, which no master record has.
std::int32_t master_number(std::string_view text) {
    return entry::typed_whole(text, int16_low, int16_high).value_or(0);
}

}  // namespace

// --- Sales order header --------------------------------------------------

void load_order_header_form(Module& m, OrderHeaderForm& form, const SalesOrderHeader& h, CustomerRecord& customer,
                            bool adding) {
    entry::clear_error_marks(form, order_header_field_count);
    ui::Display& d = m.display;
    if (adding) {
        // The note does not stop the entry: after the key the form is still filled, and the user
        // can type another account.
        if (m.config.inventory_account_no() == 0) {
            ui::set_text_color(d, d.text_color(ui::main_text));
            d.screen().clear_screen();
            ui::put_text(d,
                         "\n\n\n An Inventory Account # has not been entered in the\n\r /SECURITY/Change "
                         "Configuration/Marketing Acct# option.\n\n\r Add the same number to the \"Marketing "
                         "Accounts\" file.");
            ui::press_any_key(d, false);
        }
        // Clears what an earlier order left in the form. It has to come before the defaults below,
        // which it would otherwise wipe out.
        entry::clear_values(form, 1, order_header_field_count);
        set_value(form, header_field::account, whole_text(m.config.inventory_account_no()));
        set_value(form, header_field::booked_date, ui::today_text(d));
        set_value(form, header_field::status, "10");
        set_value(form, header_field::printed, "N");
        return;
    }
    read_master_record(m, h.customer_rec(), customer);
    set_value(form, header_field::customer, whole_text(customer.customer_no()));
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
    // Cast to unsigned first, so a byte above 127 is not passed on as a negative number.
    set_value(form, header_field::printed, one_character(static_cast<unsigned char>(h.printed())));
}

// Goes through all the fields even after one is rejected, so one pass marks every faulty field.
// The header is changed along the way also when the result is not 0, so it may then hold a mixture
// of new values, old values and zero record numbers.
int check_order_header_form(Module& m, OrderHeaderForm& form, SalesOrderHeader& h, CustomerRecord& customer,
                            bool adding) {
    entry::clear_error_marks(form, order_header_field_count);
    ui::Display& d = m.display;
    bool rejected = false;
    bool refused = false;

    const std::int32_t customer_no = master_number(value_of(form, header_field::customer));
    std::int16_t customer_rec = 0;
    // The caller's customer is replaced only by one that was found; otherwise it keeps its earlier
    // contents while the header's customer record becomes 0.
    if (usable_key(customer_no)) {
        if (const auto found = find_master<CustomerRecord>(m, MasterSearch::customer_no, {}, customer_no)) {
            customer_rec = found->rec;
            customer = found->record;
        }
    }
    h.set_customer_rec(customer_rec);
    if (customer_rec == 0) reject(form, header_field::customer, rejected);

    if (adding) {
        // Each pass over a new order starts again from N. If the first pass had the inventory
        // account and the next one names another account, the order ends as N. The credit check
        // just below gets the header before the remaining fields are converted.
        h.set_inventory_so('N');
        // Without a customer there is no limit to compare with; the rejected
        // field is shown again first.
        if (customer_rec != 0 && check_credit(m, customer, h) != 0) refused = true;
    }

    const std::int32_t account_no = master_number(value_of(form, header_field::account));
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

    const std::int32_t salesperson_no = master_number(value_of(form, header_field::salesperson));
    // An unusable number leaves the header's salesperson as it was, while a usable number that is
    // not on file stores 0. Both mark the field, so neither pass is accepted.
    if (!usable_key(salesperson_no)) {
        reject(form, header_field::salesperson, rejected);
    } else {
        const std::int16_t salesperson_rec = find_master_record(m, MasterSearch::salesperson_no, {}, salesperson_no);
        h.set_salesperson_rec(salesperson_rec);
        if (salesperson_rec == 0) reject(form, header_field::salesperson, rejected);
    }

    h.set_our_order_no(value_of(form, header_field::our_order));
    // Day 0 counts as no date. It is stored in the header but marks the field, so an order cannot
    // be accepted without a due date; the booked date below follows the same rule.
    const ShopDay due = ui::text_to_shop_day(d, value_of(form, header_field::due_date));
    h.set_due_day(due);
    if (due == 0) reject(form, header_field::due_date, rejected);
    h.set_remarks(value_of(form, header_field::remarks));

    // Terms are found by their code, a text, so the number argument is 0 and no key test is
    // needed.
    const std::int16_t terms_rec =
        find_master_record(m, MasterSearch::terms_code, value_of(form, header_field::terms), 0);
    h.set_terms_rec(terms_rec);
    if (terms_rec == 0) reject(form, header_field::terms, rejected);
    const std::optional<double> discount = entry::typed_decimal(value_of(form, header_field::discount));
    if (discount)
        h.set_discount_pct(static_cast<float>(*discount));
    else
        reject(form, header_field::discount, rejected);

    const ShopDay booked = ui::text_to_shop_day(d, value_of(form, header_field::booked_date));
    h.set_booked_day(booked);
    if (booked == 0) reject(form, header_field::booked_date, rejected);

    const std::string printed = value_of(form, header_field::printed);
    // The empty case is tested first because front() may not be called on an empty string.
    h.set_printed(printed.empty() ? '\0' : printed.front());
    const std::optional<std::int32_t> revision =
        entry::typed_whole(value_of(form, header_field::revision), int8_low, int8_high);
    // The rejection also protects the end of the method, where the revision is dereferenced only
    // if nothing was rejected.
    if (!revision) reject(form, header_field::revision, rejected);
    // Must follow the setting of printed above, which it overrides, and precede the storing of the
    // revision, or the two would always be equal. An order at revision 2 with printed Y becomes N
    // when 3 is typed.
    if (revision && *revision != h.revision()) h.set_printed('N');
    const std::optional<std::int32_t> status =
        entry::typed_whole(value_of(form, header_field::status), int8_low, int8_high);
    if (status)
        h.set_status(static_cast<std::int8_t>(*status));
    else
        reject(form, header_field::status, rejected);
    // A rejected pass keeps the revision the order had, so that the pass
    // that finally stores a new revision still marks the order unprinted.
    if (!rejected) h.set_revision(static_cast<std::int8_t>(*revision));

    // A credit refusal outranks marked fields: with both, the result is -1, not 1.
    if (refused) return -1;
    return rejected ? 1 : 0;
}

// A field added to the form and its check needs a line here too, or its new value does not reach
// the other header.
void copy_header_form_fields(const SalesOrderHeader& from, SalesOrderHeader& to) {
    to.set_customer_rec(from.customer_rec());
    to.set_account_rec(from.account_rec());
    // Not typed by the user: the check derives it from the account, so it has to travel together
    // with the account record.
    to.set_inventory_so(from.inventory_so());
    to.set_ship_via(from.ship_via());
    to.set_fob(from.fob());
    to.set_customer_po_no(from.customer_po_no());
    to.set_entered_by(from.entered_by());
    to.set_salesperson_rec(from.salesperson_rec());
    to.set_our_order_no(from.our_order_no());
    to.set_due_day(from.due_day());
    to.set_remarks(from.remarks());
    to.set_terms_rec(from.terms_rec());
    to.set_discount_pct(from.discount_pct());
    to.set_booked_day(from.booked_day());
    to.set_printed(from.printed());
    to.set_revision(from.revision());
    to.set_status(from.status());
}

// An unusable or unknown customer number leaves everything as it was and marks nothing; rejecting
// it is left to check_order_header_form. A customer on file overwrites whatever the salesperson,
// terms and discount fields held.
void customer_defaults(Module& m, OrderHeaderForm& form, CustomerRecord& customer, int field, std::string_view text) {
    if (field != header_field::customer) return;
    const std::int32_t number = master_number(text);
    if (!usable_key(number)) return;
    const auto found = find_master<CustomerRecord>(m, MasterSearch::customer_no, {}, number);
    if (!found) return;
    customer = found->record;
    set_value(form, header_field::salesperson, whole_text(customer.salesperson_no()));
    // The customer holds the salesperson's number itself but only a record number for the terms,
    // so the terms record must be read to get the code.
    TermsRecord terms;
    read_master_record(m, customer.terms_rec(), terms);
    set_value(form, header_field::terms, terms.terms_code());
    set_value(form, header_field::discount, entry::significant_text(customer.discount_pct(), 4));

    // Field 7 is on the first page: show the new value in its place.
    ui::Display& d = m.display;
    Screen& screen = d.screen();
    // Saved before the field is redrawn, since the drawing moves the cursor and changes the colour
    // while the user is in another field.
    const int x = screen.cursor_x(), y = screen.cursor_y();
    const std::uint8_t attribute = screen.attribute();
    const entry::FieldDescriptor& f = form[header_field::salesperson];
    std::string shown(f.value_text());
    // Filled with blanks to the full field width, so a short number covers a longer one: 7 drawn
    // over 1234 leaves no 234 behind.
    shown.resize(static_cast<std::size_t>(f.width), ' ');
    // Fields stand two rows apart from row 4, so field 7 is on row 4 + 2 * 6 = 16. The value
    // starts 4 columns past the prompt's length: column 24 for a prompt of 20 characters.
    ui::go_to(d, static_cast<int>(f.prompt_text().size()) + 4, 4 + 2 * (header_field::salesperson - 1));
    ui::set_text_color(d, d.text_color(ui::data_screen));
    ui::put_text(d, shown);
    screen.set_attribute(attribute);
    ui::go_to(d, x, y);
}

// --- Sales order line (change) -------------------------------------------

void load_line_change_form(Module& m, LineForm& form, const SalesOrderLine& line) {
    set_value(form, line_field::qty_ordered, decimal_text(line.qty_ordered(), 8, 2));
    // Masked to one byte, so the value passed is 0 to 255; 0 shows as an empty field.
    set_value(form, line_field::discount_applies, one_character(line.discount_applies() & 0xFF));
    set_value(form, line_field::unit_price, decimal_text(line.unit_price(), 9, 3));
    set_value(form, line_field::qty_shipped, decimal_text(line.qty_shipped(), 8, 2));
    // Day 0 means no shipping date and leaves the field empty instead of being converted to a date
    // text.
    set_value(form, line_field::date_shipped,
              line.shipped_day() == 0 ? std::string() : ui::shop_day_to_text(m.display, line.shipped_day()));
}

}  // namespace qk
