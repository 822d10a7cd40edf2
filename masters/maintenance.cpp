/*
 * Adds, changes and deletes the master records and ties these operations to their menu entries.
 * Adding and changing are handed to an entry class run by enter_record. A deletion asks for a
 * number, then under the data lock reads the record again, checks that it is still the same one
 * and that nothing refers to it, and stores it back with its key zeroed. The reference checks are
 * supplied by the caller through MasterReferences, and each delete screen repeats until record 0
 * is returned.
 */
#include "masters/maintenance.h"

#include <string>
#include <type_traits>

#include "entry/record_entry.h"
#include "frame/data_lock_section.h"
#include "masters/master_access.h"
#include "masters/master_entry.h"
#include "masters/master_entry_screens.h"
#include "masters/volume_discount_screens.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Add and change share one entry class; the flag given to its constructor is what tells them
// apart.
template <typename Entry>
void run_entry(Module& m, bool adding) {
    Entry entry(adding);
    entry::enter_record(m, entry);
}

// The customer and volume discount entries take their working memory when
// they start.
template <typename Entry>
void run_entry_with_memory(Module& m, bool adding) {
    Entry entry(m, adding);
    entry::enter_record(m, entry);
}

// Shows a refusal when the check found a record that refers to the one
// being deleted.
bool refuse_when(Module& m, bool referred_to, const char* message) {
    // The flag is handed back unchanged, so callers can show the message and gather the result in
    // one expression.
    if (referred_to) ui::put_text(m.display, message);
    return referred_to;
}

// A check that was not supplied counts as finding no reference, so the deletion is not held up by
// it.
bool refers(Module& m, const MasterReferences::Check& check, std::int16_t rec) { return check && check(m, rec); }

// Looks for a customer by the record number of a tax or terms code, not by the code itself, so the
// key argument stays empty. The result 0 means none was found. The customer area is held until the
// search returns.
bool customer_refers(Module& m, std::int16_t rec, MasterSearch mode) {
    CustomerArea customer = allocate_customer_records(m, 1);
    return find_master_record(m, mode, {}, rec) != 0;
}

void refused_beep(Module& m) { ui::beep(m.display, 500, ui::refused_beep_ms); }

constexpr const char* record_gone_notice = "\n\r Deleted by another user meanwhile.";

// The reference checks before a code is deleted; each reference found is
// told on its own line.
template <typename Record>
bool code_referred_to(Module& m, const MasterReferences& references, std::int16_t rec, std::int32_t number) {
    // Gathered with |= rather than ||, so a check still runs after an earlier one has refused: a
    // terms code used by both a customer and an invoice gets both messages.
    bool refused = false;
    if constexpr (std::is_same_v<Record, SalesTaxRecord>) {
        refused |= refuse_when(m, customer_refers(m, rec, MasterSearch::customer_tax_rec),
                               "\n\r There is an Customer # with this number. Can't delete");
    } else if constexpr (std::is_same_v<Record, TermsRecord>) {
        refused |= refuse_when(m, customer_refers(m, rec, MasterSearch::customer_terms_rec),
                               "\n\r There is an Customer # with this number. Can't delete");
        refused |= refuse_when(m, refers(m, references.open_order_by_terms, rec),
                               "\n\r There is an S/O with this code. Can't delete");
        refused |= refuse_when(m, refers(m, references.invoice_by_terms, rec),
                               "\n\r There is an INVOICE with this code. Can't delete");
    } else {
        // This branch serves the marketing accounts, the one remaining type delete_code is used
        // with. It alone looks at the number typed, since the configuration holds an account
        // number and not a record number.
        refused |= refuse_when(m, refers(m, references.open_order_by_account, rec),
                               "\n\r There is an open S/O with this number. Can't delete");
        refused |= refuse_when(m, number == m.config.inventory_account_no(),
                               "\n\r This number is in the Configuration. Can't delete");
    }
    return refused;
}

// Deletes tax codes, terms codes and marketing accounts, one after another, until the entry gives
// record 0. A refusal or a failed lock goes back to the prompt and leaves the record as it was.
template <typename Record>
void delete_code(Module& m, const MasterReferences& references, const char* title, const char* prompt) {
    ui::Display& d = m.display;
    ui::title_line(d, false, title);
    for (;;) {
        MasterEntry<Record> e = enter_master_code<Record>(m, prompt);
        const std::int16_t rec = e.rec;
        if (rec == 0) return;
        Record& current = e.record;

        // The record and the references to it are looked at again under
        // the lock: another clerk may have deleted it, or used it in a new
        // customer or order, since the number was typed.
        bool refused = false;
        Written written;
        {
            const auto section = lock_data(m);
            // Without the lock nothing has been read again or written, and the user can type a
            // number anew.
            if (!section) continue;
            // The copy read under the lock is the one marked and stored, not the one from the
            // prompt, so what another clerk changed in its other fields meanwhile is kept.
            Record fresh;
            read_master_record(m, rec, fresh);
            // The order matters: when the key no longer matches, || skips the reference checks,
            // which would otherwise report on a record the user did not choose.
            refused = refuse_when(m, !same_master_key(fresh, current), record_gone_notice) ||
                      code_referred_to<Record>(m, references, rec, e.number);
            if (!refused) {
                // Deleting overwrites the key and stores the record under its old number, so the
                // other records keep theirs. The choice is made at compile time because
                // set_account_no is needed for the account type alone.
                if constexpr (std::is_same_v<Record, MarketingAccountRecord>)
                    fresh.set_account_no(0);
                else
                    fresh.bytes()[0] = 0;  // the code's first byte: the rest stays as it was
                written = store_master_record(m, rec, fresh);
            }
        }
        // The lock has been released by here, so the beep does not keep other clerks waiting.
        if (refused) {
            refused_beep(m);
            continue;
        }
        tell_refusal(m, written);
        // Shown only when the store succeeded; a failed one goes back to the prompt without this
        // word.
        if (written) ui::put_text(d, "    DELETED");
    }
}

}  // namespace

void add_customer(Module& m) { run_entry_with_memory<CustomerEntry>(m, true); }
void change_customer(Module& m) { run_entry_with_memory<CustomerEntry>(m, false); }
void add_salesperson(Module& m) { run_entry<SalespersonEntry>(m, true); }
void change_salesperson(Module& m) { run_entry<SalespersonEntry>(m, false); }
void add_account(Module& m) { run_entry<AccountEntry>(m, true); }
void change_account(Module& m) { run_entry<AccountEntry>(m, false); }
void add_sales_tax(Module& m) { run_entry<SalesTaxEntry>(m, true); }
void change_sales_tax(Module& m) { run_entry<SalesTaxEntry>(m, false); }
void add_terms(Module& m) { run_entry<TermsEntry>(m, true); }
void change_terms(Module& m) { run_entry<TermsEntry>(m, false); }

// Follows the same course as delete_code, but with the customer's own prompt and with checks
// against open orders and order history.
void delete_customer(Module& m, const MasterReferences& references) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "DELETE A CUSTOMER NUMBER");
    // Taken once, before the loop, and reused for each number typed; it goes back when the
    // function returns.
    CustomerArea area = allocate_customer_records(m, 1);
    for (;;) {
        const MasterEntry<CustomerRecord> e = enter_customer_number(m);
        if (e.rec == 0) return;
        // Keeps the record as the user saw it, to be compared with the copy read under the lock.
        area.current() = e.record;
        bool refused = false;
        Written written;
        {
            const auto section = lock_data(m);
            if (!section) continue;
            CustomerRecord fresh;
            read_master_record(m, e.rec, fresh);
            // A record that is gone or has another key is refused at once; the order checks run
            // only for the customer that was chosen.
            if (refuse_when(m, !same_master_key(fresh, area.current()), record_gone_notice)) {
                refused = true;
            } else {
                // Both checks run, so a customer with an open order and a history order is told of
                // both before the single beep.
                refused |= refuse_when(m, refers(m, references.open_order_by_customer, e.rec),
                                       "\n\r There is an open S/O with this #, Can't delete.");
                refused |= refuse_when(m, refers(m, references.history_by_customer, e.rec),
                                       "\n\r There is a History S/O with this #, Can't delete.");
            }
            if (!refused) {
                // Number 0 marks the record as deleted, so the same number typed in a second
                // session no longer matches and is refused there as gone.
                fresh.set_customer_no(0);
                written = store_master_record(m, e.rec, fresh);
            }
        }
        if (refused) {
            refused_beep(m);
            ui::put_text(d, "\n\r");
            continue;
        }
        tell_refusal(m, written);
        if (written) ui::put_text(d, "   DELETED");
    }
}

// Works like delete_customer, with a third check for commission history. The record seen at the
// prompt is kept in a plain local, as no working memory is allocated here.
void delete_salesperson(Module& m, const MasterReferences& references) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "SALESPERSON NUMBER DELETE");
    for (;;) {
        const MasterEntry<SalespersonRecord> e = enter_salesperson_number(m);
        if (e.rec == 0) return;
        SalespersonRecord current = e.record;
        bool refused = false;
        Written written;
        {
            const auto section = lock_data(m);
            if (!section) continue;
            SalespersonRecord fresh;
            read_master_record(m, e.rec, fresh);
            if (refuse_when(m, !same_master_key(fresh, current), record_gone_notice)) {
                refused = true;
            } else {
                // The three checks are independent, so up to three messages can appear for one
                // number.
                refused |= refuse_when(m, refers(m, references.open_order_by_salesperson, e.rec),
                                       "\n\r There is an open S/O with this number, Can't delete.");
                refused |= refuse_when(m, refers(m, references.history_by_salesperson, e.rec),
                                       "\n\r There is a History S/O with this number, Can't delete.");
                refused |= refuse_when(m, refers(m, references.commission_history_by_salesperson, e.rec),
                                       "\n\r There is Comm. History with this number, Can't delete.");
            }
            if (!refused) {
                fresh.set_salesperson_no(0);
                written = store_master_record(m, e.rec, fresh);
            }
        }
        if (refused) {
            refused_beep(m);
            ui::put_text(d, "\n\r");
            continue;
        }
        tell_refusal(m, written);
        if (written) ui::put_text(d, "   DELETED");
    }
}

// Gives each code kind its record type, title and prompt. Other kinds do nothing here,
// salespersons among them: they have a delete function of their own.
void delete_master_code(Module& m, MasterKind kind, const MasterReferences& references) {
    switch (kind) {
    case MasterKind::sales_tax:
        delete_code<SalesTaxRecord>(m, references, "DELETE A SALES TAX CODE", "\n\n\r ST Code to Delete");
        break;
    case MasterKind::terms:
        delete_code<TermsRecord>(m, references, "DELETE A TERMS CODE", "\n\n\r Terms Code to Delete");
        break;
    case MasterKind::marketing_account:
        delete_code<MarketingAccountRecord>(m, references, "DELETE AN ACCOUNT NUMBER", "\n\n\r Account # to Delete");
        break;
    default: break;
    }
}

// Builds the table from menu operation to function. The menu calls an operation with the module
// alone, so the deletions are wrapped to bring their reference checks along.
Operations maintenance_operations(const MasterReferences& references) {
    // The checks are captured by copy, here and in the inner function, so the table can outlive
    // the argument; a later change to the caller's object is not seen.
    const auto with_references = [references](void (*operation)(Module&, const MasterReferences&)) {
        return [references, operation](Module& m) { operation(m, references); };
    };
    // The same wrapping for the three code files, with the kind fixed when the table is built.
    const auto delete_of = [references](MasterKind kind) {
        return [references, kind](Module& m) { delete_master_code(m, kind, references); };
    };
    return {
        {MenuOperation::add_customer, add_customer},
        {MenuOperation::change_customer, change_customer},
        {MenuOperation::delete_customer, with_references(delete_customer)},
        {MenuOperation::add_salesperson, add_salesperson},
        {MenuOperation::change_salesperson, change_salesperson},
        {MenuOperation::delete_salesperson, with_references(delete_salesperson)},
        {MenuOperation::add_volume_discount,
         [](Module& m) { run_entry_with_memory<VolumeDiscountEntryScreen>(m, true); }},
        {MenuOperation::change_volume_discount,
         [](Module& m) { run_entry_with_memory<VolumeDiscountEntryScreen>(m, false); }},
        {MenuOperation::add_account, add_account},
        {MenuOperation::change_account, change_account},
        {MenuOperation::delete_account, delete_of(MasterKind::marketing_account)},
        {MenuOperation::add_sales_tax, add_sales_tax},
        {MenuOperation::change_sales_tax, change_sales_tax},
        {MenuOperation::delete_sales_tax, delete_of(MasterKind::sales_tax)},
        {MenuOperation::add_terms, add_terms},
        {MenuOperation::change_terms, change_terms},
        {MenuOperation::delete_terms, delete_of(MasterKind::terms)},
    };
}

}  // namespace qk
