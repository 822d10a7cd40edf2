/*
 * Turns the typed text of a selection field into a limit for a report and marks the field when the
 * text cannot be used.
 */
#include "reports/selection_checks.h"

#include <optional>
#include <string>

#include "entry/entry_numbers.h"

namespace qk {

// Day 0 comes back for an empty field and for an unknown date alike, so the caller needs rejected
// to tell them apart.
ShopDay date_limit(Module& m, entry::SelectionForm& form, int field, bool& rejected) {
    const std::string text = entry::value_of(form, field);
    if (text.empty()) return 0;
    const ShopDay day = ui::text_to_shop_day(m.display, text);
    if (day == 0)
        entry::reject(form, field, rejected);
    else
        entry::set_value(form, field, ui::shop_day_to_text(m.display, day));
    return day;
}

std::int32_t master_number_limit(Module& m, entry::SelectionForm& form, int field, MasterSearch search,
                                 bool& rejected) {
    const std::string text = entry::value_of(form, field);
    // Master numbers are 16-bit keys: one written with an exponent or
    // beyond 16 bits is on file for no record.
    const std::optional<std::int32_t> number = entry::typed_whole(text, entry::int16_low, entry::int16_high);
    if (!text.empty() && (!number || find_master_record(m, search, "", *number) == 0))
        entry::reject(form, field, rejected);
    // A number that is not on file is marked but still returned: 123 without a record gives 123.
    return number.value_or(0);
}

bool all_fields_empty(const entry::SelectionForm& form) {
    // Fields are numbered from 1, so slot 0 of the form is not looked at.
    for (int field = 1; field <= entry::selection_field_count; ++field)
        if (!form[static_cast<std::size_t>(field)].value_text().empty()) return false;
    return true;
}

}  // namespace qk
