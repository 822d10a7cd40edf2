/*
 * Repeats the item question until the item found has a nonzero first order line link; that link is
 * the whole test, and no order line is read.
 */
#include "orders/item_with_orders.h"

#include <string>

#include "frame/item_file.h"
#include "ui/screen_layer.h"

namespace qk {

std::optional<Found<ItemRecord>> select_item_with_orders(Module& m) {
    std::string typed;
    for (;;) {
        auto found = ask_item_number(m, "\n\r Item number", typed);
        if (!found) return std::nullopt;
        if (found->record.first_so_line_link() != 0) return found;
        ui::put_text(m.display, no_open_orders_text);
        ui::beep(m.display, 500, ui::refused_beep_ms);
    }
}

}  // namespace qk
