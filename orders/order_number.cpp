/*
 * Asks for an order number until it suits the use wanted or the clerk leaves the field. A new
 * number must be in neither the history nor the order file; otherwise the order must exist, and
 * its header is handed back.
 */
#include "orders/order_number.h"

#include <optional>

#include "orders/history_file.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

std::int16_t prompt_so_number(Module& m, NumberWanted wanted, std::string_view question, std::string& number_text,
                              SalesOrderHeader& header) {
    ui::Display& d = m.display;
    for (;;) {
        number_text.clear();
        if (ui::input_field(d, question, number_text, 10, true) != 0) return 0;
        const std::optional<Found<SalesOrderHeader>> found = find_sales_order(m, number_text, 0, SoSearchMode::number);
        const std::int16_t rec = found ? found->rec : 0;
        bool refused = false;
        if (wanted == NumberWanted::new_number) {
            // Both tests run, so a number found in both files gets both messages.
            if (find_history_record(m, number_text, 0, history_by_so_no) != 0) {
                ui::put_text(d, number_in_history_text);
                refused = true;
            }
            if (rec != 0) {
                ui::put_text(d, number_in_use_text);
                refused = true;
            }
        } else if (rec == 0) {
            ui::put_text(d, number_not_valid_text);
            refused = true;
        }
        if (!refused) {
            if (found) header = found->record;
            // For an accepted new number this is 0 as well, since a found record would have been
            // refused.
            return rec;
        }
        ui::beep(d, 500, ui::refused_beep_ms);
        ui::put_text(d, "\n\r");
    }
}

}  // namespace qk
