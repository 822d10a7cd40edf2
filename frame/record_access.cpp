/*
 * Turns a failed open into a notice that leave_with_notice shows on the way out of the module.
 */
#include "frame/record_access.h"

#include "frame/data_lock_section.h"
#include "ui/screen_layer.h"

namespace qk {

void open_failed(Module& m, const std::string& path) {
    // path is captured by copy, because the notice can run after the caller's string is gone.
    leave_with_notice(m, [&m, path] {
        ui::Display& d = m.display;
        ui::beep(d, 500, ui::error_beep_ms);
        ui::set_text_color(d, d.text_color(ui::main_text));
        d.screen().clear_screen();
        ui::put_text(d, "\nCan't open " + path + "\n");
        ui::press_any_key(d, false);
    });
}

}  // namespace qk
