#include "masters/master_entry.h"

#include <string>

#include "masters/master_access.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

template <typename Record>
MasterEntry ask_until_found(Module& m, std::string_view prompt, int width, MasterSearch mode,
                            std::string_view not_found, Record& current) {
    const bool by_text = mode == MasterSearch::tax_code || mode == MasterSearch::terms_code;
    std::string entry;
    for (;;) {
        entry.clear();
        if (ui::input_field(m.display, prompt, entry, width, true) != 0) return {};
        const std::int32_t number = by_text ? 0 : master_key_number(entry);
        const std::int16_t rec =
            find_master_record(m, mode, by_text ? std::string_view(entry) : std::string_view(), number, current);
        if (rec != 0) return {rec, number};
        ui::put_text(m.display, not_found);
        ui::beep(m.display, 500, ui::refused_beep_ms);
    }
}

}  // namespace

MasterEntry enter_customer_number(Module& m, CustomerRecord& current, std::string_view prompt) {
    return ask_until_found(m, prompt, 4, MasterSearch::customer_no, "  This is not a valid Customer number.",
                           current);
}

MasterEntry enter_salesperson_number(Module& m, SalespersonRecord& current, std::string_view prompt) {
    return ask_until_found(m, prompt, 4, MasterSearch::salesperson_no, "  This is not a valid Salesperson number.",
                           current);
}

std::int16_t enter_master_code(Module& m, std::string_view prompt, SalesTaxRecord& current) {
    return ask_until_found(m, prompt, 3, MasterSearch::tax_code, "        This is not a valid Sales Tax Code.",
                           current)
        .rec;
}

std::int16_t enter_master_code(Module& m, std::string_view prompt, TermsRecord& current) {
    return ask_until_found(m, prompt, 1, MasterSearch::terms_code, "        This is not a valid Terms Code.", current)
        .rec;
}

MasterEntry enter_master_code(Module& m, std::string_view prompt, MarketingAccountRecord& current) {
    return ask_until_found(m, prompt, 3, MasterSearch::account_no, "        This is not a valid Account number.",
                           current);
}

}  // namespace qk
