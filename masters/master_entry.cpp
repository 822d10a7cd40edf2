/*
 * Asks for the key of an existing master record and hands back the record with its number. The
 * public functions differ only in prompt, entry width, search and message; one shared loop does
 * the asking and the lookup. A caller tells an abandoned question from a found record by testing
 * the record number for 0.
 */
#include "masters/master_entry.h"

#include <string>

#include "masters/master_access.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Loops until a record is found or input_field returns a nonzero result, which gives the empty
// MasterEntry with record number 0.
template <typename Record>
MasterEntry<Record> ask_until_found(Module& m, std::string_view prompt, int width, MasterSearch mode,
                                    std::string_view not_found) {
    // The search gets one real key: the text for tax and terms codes, with number 0, or the number
    // for the other kinds, with empty text. A new kind searched by code must be added here, or its
    // entry would be converted to a number.
    const bool by_text = mode == MasterSearch::tax_code || mode == MasterSearch::terms_code;
    std::string entry;
    for (;;) {
        entry.clear();
        if (ui::input_field(m.display, prompt, entry, width, true) != 0) return {};
        const std::int32_t number = by_text ? 0 : master_key_number(entry);
        const auto found =
            find_master<Record>(m, mode, by_text ? std::string_view(entry) : std::string_view(), number);
        if (found) return {found->rec, number, found->record};
        ui::put_text(m.display, not_found);
        ui::beep(m.display, 500, ui::refused_beep_ms);
    }
}

}  // namespace

MasterEntry<CustomerRecord> enter_customer_number(Module& m, std::string_view prompt) {
    return ask_until_found<CustomerRecord>(m, prompt, 4, MasterSearch::customer_no,
                                           "  This is not a valid Customer number.");
}

MasterEntry<SalespersonRecord> enter_salesperson_number(Module& m, std::string_view prompt) {
    return ask_until_found<SalespersonRecord>(m, prompt, 4, MasterSearch::salesperson_no,
                                              "  This is not a valid Salesperson number.");
}

template <>
MasterEntry<SalesTaxRecord> enter_master_code(Module& m, std::string_view prompt) {
    return ask_until_found<SalesTaxRecord>(m, prompt, 3, MasterSearch::tax_code,
                                           "        This is not a valid Sales Tax Code.");
}

template <>
MasterEntry<TermsRecord> enter_master_code(Module& m, std::string_view prompt) {
    return ask_until_found<TermsRecord>(m, prompt, 1, MasterSearch::terms_code,
                                        "        This is not a valid Terms Code.");
}

// Account numbers share the code template but are searched as numbers, so the number field of the
// result is filled, and the account entry uses it for its title.
template <>
MasterEntry<MarketingAccountRecord> enter_master_code(Module& m, std::string_view prompt) {
    return ask_until_found<MarketingAccountRecord>(m, prompt, 3, MasterSearch::account_no,
                                                   "        This is not a valid Account number.");
}

}  // namespace qk
