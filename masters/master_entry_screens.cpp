/*
 * Runs the add and change entries of the master files on top of the loads and checks for each
 * kind. The shared template prepares a screen in set_up, by starting a new record or asking for
 * one, and then loads the form. After the user's input has been checked, store repeats the check
 * under the data lock and writes the record. The classes for each kind supply the new record, the
 * question, the load and the check. They share record_, form_ and title_, so choose or start_new
 * has to run before load.
 */
#include "masters/master_entry_screens.h"

#include "frame/data_lock_section.h"
#include "masters/master_access.h"
#include "masters/master_checks.h"
#include "masters/master_entry.h"
#include "ui/screen_layer.h"

namespace qk {

using entry::AfterCheck;
using entry::Next;
using entry::SetUp;
using entry::Showing;

// Field 1 is the key, so editing starts at field 2 on a change. The limit is one past the last
// field number.
template <typename Record, int Fields>
MasterEntryScreen<Record, Fields>::MasterEntryScreen(bool adding, std::string_view add_title,
                                                     std::string_view change_heading,
                                                     const entry::FormTable<Fields>& form)
    : adding_(adding), change_heading_(change_heading), form_(form), add_title_(add_title) {
    // The key of an existing record is never edited.
    lowest_ = adding ? 1 : 2;
    limit_ = Fields + 1;
}

template <typename Record, int Fields>
SetUp MasterEntryScreen<Record, Fields>::set_up(Module& m, Showing showing) {
    // When the form is shown again, the record and the typed text are left alone; loading here
    // would wipe the user's input.
    if (showing == Showing::again) return entry::show_form;
    if (adding_) {
        title_ = add_title_;
        start_new();
    } else {
        ui::title_line(m.display, false, change_heading_);
        chosen_rec_ = choose(m);
        // An empty answer to the question ends the entry before anything is loaded.
        if (chosen_rec_ == 0) return entry::finish(0);
    }
    load(m);
    return entry::show_form;
}

// The form was checked against the files as they were; another clerk may
// have added the same key, deleted the record or changed it (a
// salesperson's bookings) since. So under the data lock the form is taken
// over again into the record as the file holds it now, checked again (the
// key still free, the codes still on file) and written; the user is told
// of a refusal only after the lock is given back.
template <typename Record, int Fields>
AfterCheck MasterEntryScreen<Record, Fields>::store(Module& m, int check) {
    // The result of the first check decides whether the files are touched: a negative one ends the
    // entry and a positive one goes back to the marked form, both without taking the lock.
    if (check < 0) return {Next::finish, 0};
    if (check > 0) return {Next::show_again};
    // Declared outside the block so that the outcome outlives the lock section, which ends with
    // the block.
    Written written;
    {
        const auto section = lock_data(m);
        if (!section) return {Next::show_as_typed};
        if (adding_) {
            // The first check already filled this record, so it is emptied and then built again
            // from the form by the second check.
            record_.clear();
        } else {
            Record fresh;
            read_master_record(m, chosen_rec_, fresh);
            // This comparison must come before record_ is replaced, because record_ still holds
            // the key the user chose. If the record number now carries another key, writing would
            // overwrite a different record.
            if (!same_master_key(fresh, record_)) written = Written::refused(master_record_gone_text);
            record_ = fresh;
        }
        if (written.refusal.empty()) {
            // The check puts only the form's fields into the fresh record, so values that are not
            // on the form keep what the file holds now. A key added by someone else since the
            // first check is caught here, and the form comes back with its marks.
            const int again = this->check(m);
            if (again != 0) return {Next::show_again};
            // Record number 0 asks for a new record; a change is written back to the place it was
            // read from.
            written = store_master_record(m, adding_ ? 0 : chosen_rec_, record_);
        }
    }
    tell_refusal(m, written);
    // A record that is gone leaves nothing to correct, so the entry moves on to the next question.
    // After other refusals the form stays as typed.
    if (written.refusal == master_record_gone_text) return {Next::next_record};
    return {written ? Next::next_record : Next::show_as_typed};
}

// The template's members are defined in this file, so each kind is instantiated here for use from
// other files. A new master kind needs its own line.
template class MasterEntryScreen<CustomerRecord, customer_field_count>;
template class MasterEntryScreen<SalespersonRecord, salesperson_field_count>;
template class MasterEntryScreen<MarketingAccountRecord, account_field_count>;
template class MasterEntryScreen<SalesTaxRecord, sales_tax_field_count>;
template class MasterEntryScreen<TermsRecord, terms_field_count>;

// --- Customer ------------------------------------------------------------

CustomerEntry::CustomerEntry(Module& m, bool adding)
    : MasterEntryScreen(adding, "ADD CUSTOMER NUMBER", "CHANGE CUSTOMER NUMBER", customer_form()),
      memory_(allocate_customer_records(m, 1).memory) {}

// load_customer_form does not write the number field, so without this the previous customer's
// number would stay in the form.
void CustomerEntry::start_new() {
    form_[customer_field::number].set_value("");
    record_.clear();
}

std::int16_t CustomerEntry::choose(Module& m) {
    const MasterEntry<CustomerRecord> e = enter_customer_number(m);
    if (e.rec == 0) return 0;
    // The record is kept for two later steps: load shows it, and store compares its key with the
    // file.
    record_ = e.record;
    title_ = entry::numbered_title(change_heading_, record_.customer_no());
    return e.rec;
}

void CustomerEntry::load(Module& m) { load_customer_form(m, form_, record_, adding_); }

int CustomerEntry::check(Module& m) { return check_customer_form(m, form_, record_, adding_); }

// --- Salesperson ---------------------------------------------------------

SalespersonEntry::SalespersonEntry(bool adding)
    : MasterEntryScreen(adding, "ADD SALES PERSON NUMBER", "CHANGE SALES PERSON NUMBER", salesperson_form()) {}

// The key is cleared here for the same reason as in the customer entry: the load starts at field
// 2.
void SalespersonEntry::start_new() {
    form_[1].set_value("");
    record_.clear();
}

std::int16_t SalespersonEntry::choose(Module& m) {
    const MasterEntry<SalespersonRecord> e = enter_salesperson_number(m);
    if (e.rec == 0) return 0;
    record_ = e.record;
    title_ = entry::numbered_title(change_heading_, record_.salesperson_no());
    return e.rec;
}

void SalespersonEntry::load(Module&) { load_salesperson_form(form_, record_); }

int SalespersonEntry::check(Module& m) { return check_salesperson_form(m, form_, record_, adding_); }

// --- Marketing account ---------------------------------------------------

AccountEntry::AccountEntry(bool adding)
    : MasterEntryScreen(adding, "ADD ACCOUNT NUMBER", "CHANGE ACCOUNT NUMBER", account_form()) {}

void AccountEntry::start_new() {
    form_[1].set_value("");
    record_.clear();
}

std::int16_t AccountEntry::choose(Module& m) {
    const auto e = enter_master_code<MarketingAccountRecord>(m, "\n\r Change Account number");
    if (e.rec == 0) return 0;
    record_ = e.record;
    // The title takes the number that was typed, which the search has just matched.
    title_ = entry::numbered_title(change_heading_, e.number);
    return e.rec;
}

void AccountEntry::load(Module&) { load_account_form(form_, record_); }

int AccountEntry::check(Module& m) { return check_account_form(m, form_, record_, adding_); }

// --- Sales tax -----------------------------------------------------------

SalesTaxEntry::SalesTaxEntry(bool adding)
    : MasterEntryScreen(adding, "ADD SALES TAX CODE", "CHANGE SALES TAX CODE", sales_tax_form()) {}

// Clearing the record is enough, since the load that follows copies its code into field 1.
void SalesTaxEntry::start_new() { record_.clear(); }

std::int16_t SalesTaxEntry::choose(Module& m) {
    const auto e = enter_master_code<SalesTaxRecord>(m, "\n\r Change Sales Tax");
    if (e.rec == 0) return 0;
    record_ = e.record;
    title_ = entry::coded_title(change_heading_, record_.tax_code());
    return e.rec;
}

void SalesTaxEntry::load(Module&) { load_sales_tax_form(form_, record_); }

int SalesTaxEntry::check(Module& m) { return check_sales_tax_form(m, form_, record_, adding_); }

// --- Terms ---------------------------------------------------------------

TermsEntry::TermsEntry(bool adding) : MasterEntryScreen(adding, "ADD TERMS CODE", "CHANGE TERMS CODE", terms_form()) {}

// As with sales tax, the key field is emptied by the load and not here.
void TermsEntry::start_new() { record_.clear(); }

std::int16_t TermsEntry::choose(Module& m) {
    const auto e = enter_master_code<TermsRecord>(m, "\n\r Change Terms Code");
    if (e.rec == 0) return 0;
    record_ = e.record;
    // The title shows the code, as terms have no key number.
    title_ = entry::coded_title(change_heading_, record_.terms_code());
    return e.rec;
}

void TermsEntry::load(Module&) { load_terms_form(form_, record_); }

int TermsEntry::check(Module& m) { return check_terms_form(m, form_, record_, adding_); }

}  // namespace qk
