/*
 * Turns master records into the text of their entry forms and turns typed forms back into records.
 * A load function fills the form; the matching check function converts each field into the record
 * and marks those that fail. On add, the checks also look the new key up in the master files to
 * see that it is free, and a customer's salesperson, terms and tax code must be on file. A check
 * changes the record even when it refuses the form, so its result has to be tested before the
 * record is written.
 */
#include "masters/master_checks.h"

#include <span>
#include <string>

#include "entry/entry_numbers.h"
#include "masters/master_access.h"

namespace qk {

namespace {

using entry::decimal_text;
using entry::int16_high;
using entry::int16_low;
using entry::reject;
using entry::set_value;
using entry::value_of;
using entry::whole_text;
using entry::whole_text_or_empty;

// A number for a new master record: at least 1 and not on file yet.
bool new_number_free(Module& m, MasterSearch mode, std::int32_t number) {
    // The range test comes first, so 0 or a negative number is refused without a search. For 120
    // the search runs, and its answer 0, meaning no such record, makes the number free. The empty
    // text means this works only with the searches that go by number.
    return usable_key(number) && find_master_record(m, mode, {}, number) == 0;
}

// A typed number of a form field, checked for what its record field
// holds: a field that holds no such number is marked and gives 0.
std::int32_t whole_field(std::span<entry::FieldDescriptor> form, int field, std::int32_t low, std::int32_t high,
                         bool& rejected) {
    // The fallback 0 lets the calling check carry on after a bad field, so that one pass can mark
    // several fields. The 0 still reaches the record, and only the flag tells it from a 0 that was
    // typed.
    const auto value = entry::typed_whole(value_of(form, field), low, high);
    if (!value) reject(form, field, rejected);
    return value.value_or(0);
}
std::int16_t int16_field(std::span<entry::FieldDescriptor> form, int field, bool& rejected) {
    // The limits given to whole_field keep the value within 16 bits, so the cast cannot cut
    // anything off. A typed 40000 is marked as an error and gives 0 instead of wrapping to a
    // negative number.
    return static_cast<std::int16_t>(whole_field(form, field, int16_low, int16_high, rejected));
}
float float_field(std::span<entry::FieldDescriptor> form, int field, bool& rejected) {
    const auto value = entry::typed_decimal(value_of(form, field));
    if (!value) reject(form, field, rejected);
    return static_cast<float>(value.value_or(0.0));
}

// The six address fields in form order (name 1, name 2, street, city and
// state, ZIP, phone), of the bill-to block or the ship-to block.
std::string address_field(const CustomerRecord& r, bool ship_to, int i) {
    // Index 5, the phone, is handled by the default case, so a larger index would also give the
    // phone. Callers stay within 0 to 5.
    switch (i) {
    case 0: return ship_to ? r.ship_to_name1() : r.bill_to_name1();
    case 1: return ship_to ? r.ship_to_name2() : r.bill_to_name2();
    case 2: return ship_to ? r.ship_to_street() : r.bill_to_street();
    case 3: return ship_to ? r.ship_to_city_st() : r.bill_to_city_st();
    case 4: return ship_to ? r.ship_to_zip() : r.bill_to_zip();
    default: return ship_to ? r.ship_to_phone() : r.bill_to_phone();
    }
}

// Writes what address_field reads. Both switches must keep the same order as the form, because the
// callers reach a field by adding the index to the first field of its block.
void set_address_field(CustomerRecord& r, bool ship_to, int i, std::string_view v) {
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

void load_customer_form(Module& m, CustomerForm& form, const CustomerRecord& r, bool adding) {
    // On add the record has just been cleared by the entry, so this loop also wipes the addresses
    // left in the form by the previous customer. The number field is not touched here; the entry
    // clears it itself.
    for (int i = 0; i < 6; ++i) {
        set_value(form, customer_field::bill_to_first + i, address_field(r, false, i));
        set_value(form, customer_field::ship_to_first + i, address_field(r, true, i));
    }
    // A new customer gets defaults and returns before the lookups below, since its record does not
    // yet point to a terms or tax record.
    if (adding) {
        set_value(form, customer_field::salesperson, "");
        // With Y as the default, a new customer's ship-to block is taken from the bill-to block
        // unless the user changes the answer.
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
    TermsRecord terms;
    read_master_record(m, r.terms_rec(), terms);
    set_value(form, customer_field::terms, terms.terms_code());
    // Record number 0 stands for no sales tax and is shown as an empty code, which the check turns
    // back into 0. Terms have no such case, because the check refuses a customer whose terms are
    // not found.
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
    set_value(form, customer_field::credit_limit, entry::significant_text(r.credit_limit(), 8));
}

int check_customer_form(Module& m, CustomerForm& form, CustomerRecord& r, bool adding) {
    entry::clear_error_marks(form, customer_field_count);
    bool rejected = false;

    if (adding) {
        // Only an add can end here, before any field has been converted. A change has its number
        // from the record and goes straight on to the other fields.
        if (value_of(form, customer_field::number).empty()) return -1;
        bool unusable = false;
        const std::int16_t number = int16_field(form, customer_field::number, unusable);
        r.set_customer_no(number);
        // A refused number does not stop the check: the remaining fields are still converted and
        // marked, so the user sees the errors together. The separate flag skips the file search
        // when the 0 in hand is only the fallback for unreadable text.
        if (unusable || !new_number_free(m, MasterSearch::customer_no, number))
            reject(form, customer_field::number, rejected);
    }

    bool unusable = false;
    const std::int16_t salesperson_no = int16_field(form, customer_field::salesperson, unusable);
    r.set_salesperson_no(salesperson_no);
    if (unusable || find_master_record(m, MasterSearch::salesperson_no, {}, salesperson_no) == 0)
        reject(form, customer_field::salesperson, rejected);

    for (int i = 0; i < 6; ++i) set_address_field(r, false, i, value_of(form, customer_field::bill_to_first + i));

    const std::string copy = value_of(form, customer_field::copy_ship_to);
    if (copy != "Y" && copy != "N") reject(form, customer_field::copy_ship_to, rejected);
    // The answer picks the form block that the ship-to address is read from. For city and state,
    // index 3, Y reads bill_to_first + 3 and N reads ship_to_first + 3, and both go to the
    // record's ship-to city. Y therefore overrides whatever stands in the ship-to fields.
    const int ship_source = copy == "Y" ? customer_field::bill_to_first : customer_field::ship_to_first;
    for (int i = 0; i < 6; ++i) set_address_field(r, true, i, value_of(form, ship_source + i));

    const std::int16_t terms_rec =
        find_master_record(m, MasterSearch::terms_code, value_of(form, customer_field::terms), 0);
    // The customer keeps the record number of its terms, not the code. A code found in record 7
    // stores 7; a search that gives 0 marks the field.
    r.set_terms_rec(terms_rec);
    if (terms_rec == 0) reject(form, customer_field::terms, rejected);

    const std::string tax_code = value_of(form, customer_field::sales_tax);
    // An empty code is accepted and means no sales tax, while a code that is typed must be on
    // file. Both an empty and an unknown code store 0, but only the unknown one is rejected.
    if (tax_code.empty()) {
        r.set_tax_rec(0);
    } else {
        const std::int16_t tax_rec = find_master_record(m, MasterSearch::tax_code, tax_code, 0);
        r.set_tax_rec(tax_rec);
        if (tax_rec == 0) reject(form, customer_field::sales_tax, rejected);
    }

    r.set_tax_exempt(value_of(form, customer_field::tax_exempt));
    r.set_discount_pct(float_field(form, customer_field::discount, rejected));
    r.set_finance_charge_pct(float_field(form, customer_field::finance_charge, rejected));
    // The credit limit is typed as a whole number, with a range that is the same on both sides of
    // zero, and is held as a float.
    r.set_credit_limit(static_cast<float>(
        whole_field(form, customer_field::credit_limit, -entry::int32_high, entry::int32_high, rejected)));
    return rejected ? 1 : 0;
}

// --- Salesperson ---------------------------------------------------------

void load_salesperson_form(SalespersonForm& form, const SalespersonRecord& r) {
    set_value(form, 2, r.first_name());
    set_value(form, 3, r.last_name());
    set_value(form, 4, whole_text_or_empty(r.clock_no()));
    set_value(form, 5, whole_text_or_empty(r.region()));
}

// Unlike the customer check, a bad key on add ends this check at once: only field 1 is marked and
// the other fields are not converted until the number is accepted.
int check_salesperson_form(Module& m, SalespersonForm& form, SalespersonRecord& r, bool adding) {
    entry::clear_error_marks(form, salesperson_field_count);
    if (adding) {
        if (value_of(form, 1).empty()) return -1;
        bool unusable = false;
        const std::int16_t number = int16_field(form, 1, unusable);
        if (unusable || !new_number_free(m, MasterSearch::salesperson_no, number)) {
            // A number already on file is readable, so int16_field has not marked it; the mark has
            // to be set here.
            form[1].error_mark = 1;
            return 1;
        }
        r.set_salesperson_no(number);
    }
    r.set_first_name(value_of(form, 2));
    r.set_last_name(value_of(form, 3));
    bool rejected = false;
    r.set_clock_no(int16_field(form, 4, rejected));
    r.set_region(int16_field(form, 5, rejected));
    return rejected ? 1 : 0;
}

// --- Marketing account ---------------------------------------------------

void load_account_form(AccountForm& form, const MarketingAccountRecord& r) { set_value(form, 2, r.description()); }

// Only the number can be refused, so a change is accepted whatever the description holds.
int check_account_form(Module& m, AccountForm& form, MarketingAccountRecord& r, bool adding) {
    entry::clear_error_marks(form, account_field_count);
    if (adding) {
        if (value_of(form, 1).empty()) return -1;
        bool unusable = false;
        const std::int16_t number = int16_field(form, 1, unusable);
        if (unusable || !new_number_free(m, MasterSearch::account_no, number)) {
            form[1].error_mark = 1;
            return 1;
        }
        r.set_account_no(number);
    }
    r.set_description(value_of(form, 2));
    return 0;
}

// --- Sales tax -----------------------------------------------------------

void load_sales_tax_form(SalesTaxForm& form, const SalesTaxRecord& r) {
    // The key is filled from the record here, unlike in the numbered forms, so a cleared record
    // also clears the key field for the next add.
    set_value(form, 1, r.tax_code());
    set_value(form, 2, r.description());
    set_value(form, 3, decimal_text(r.tax_rate(), 8, 2));
}

int check_sales_tax_form(Module& m, SalesTaxForm& form, SalesTaxRecord& r, bool adding) {
    entry::clear_error_marks(form, sales_tax_field_count);
    const std::string code = value_of(form, 1);
    if (code.empty()) return -1;
    // The search for a duplicate is left out on a change, because the code being changed is on
    // file and would find itself.
    if (adding) {
        if (find_master_record(m, MasterSearch::tax_code, code, 0) != 0) {
            form[1].error_mark = 1;
            return 1;
        }
    }
    r.set_tax_code(code);
    r.set_description(value_of(form, 2));
    bool rejected = false;
    r.set_tax_rate(float_field(form, 3, rejected));
    return rejected ? 1 : 0;
}

// --- Terms ---------------------------------------------------------------

void load_terms_form(TermsForm& form, const TermsRecord& r) {
    set_value(form, 1, r.terms_code());
    set_value(form, 2, r.description());
    set_value(form, 3, whole_text_or_empty(r.net_days()));
    set_value(form, 4, whole_text_or_empty(r.discount_days()));
    // A zero discount is shown as an empty field, and the test is made here because decimal_text
    // is used for the other values.
    set_value(form, 5, r.discount_pct() == 0.0f ? std::string() : decimal_text(r.discount_pct(), 8, 2));
}

int check_terms_form(Module& m, TermsForm& form, TermsRecord& r, bool adding) {
    entry::clear_error_marks(form, terms_field_count);
    const std::string code = value_of(form, 1);
    if (code.empty()) return -1;
    if (adding) {
        if (find_master_record(m, MasterSearch::terms_code, code, 0) != 0) {
            form[1].error_mark = 1;
            return 1;
        }
    }
    r.set_terms_code(code);
    r.set_description(value_of(form, 2));
    // One flag is shared by the three numeric fields, so a bad net days value does not keep the
    // two discount fields from being checked and marked.
    bool rejected = false;
    r.set_net_days(int16_field(form, 3, rejected));
    r.set_discount_days(int16_field(form, 4, rejected));
    r.set_discount_pct(float_field(form, 5, rejected));
    return rejected ? 1 : 0;
}

}  // namespace qk
