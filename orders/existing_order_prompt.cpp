/*
 * Alternates an entry field with a lookup by number, and ends only with a found order or, when the
 * field call returns nonzero, with nothing.
 */
#include "orders/existing_order_prompt.h"

#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

std::optional<Found<SalesOrderHeader>> prompt_existing_order(Module& m, std::string_view question,
                                                             std::string& number_text) {
    for (;;) {
        // Each round starts empty, so a refused number is not carried over.
        number_text.clear();
        if (ui::input_field(m.display, question, number_text, 10, true) != 0) return std::nullopt;
        if (auto found = find_sales_order(m, number_text, 0, SoSearchMode::number)) return found;
        ui::put_text(m.display, not_an_order_text);
        ui::beep(m.display, 500, ui::refused_beep_ms);
        ui::put_text(m.display, "\n\r");
    }
}

}  // namespace qk
