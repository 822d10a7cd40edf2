#include "frame/record_access.h"

#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk {

void open_failed(Module& m, const std::string& path) {
    ui::Display& d = m.display;
    ui::beep(d, 500, ui::error_beep_ms);
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
    ui::put_text(d, "\nCan't open " + path + "\n");
    ui::press_any_key(d, false);
    throw LeaveModule{0};
}

}  // namespace qk
