#include "orders/file_faults.h"

#include <string>

#include "frame/data_lock_section.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// What the change under way wrote before it stopped is taken back first,
// while the data lock is still held; the notice is shown once the lock is
// back (leave_with_notice).
[[noreturn]] void stop_with(Module& m, const std::string& text) {
    m.journal.roll_back();
    leave_with_notice(m, [&m, text] {
        ui::Display& d = m.display;
        ui::beep(d, 500, ui::error_beep_ms);
        ui::set_text_color(d, d.text_color(ui::main_text));
        d.screen().clear_screen();
        ui::put_text(d, text);
        ui::press_any_key(d, false);
    });
}

}  // namespace

void chain_damaged(Module& m, std::string_view file, std::int32_t link) {
    stop_with(m, "\nDamaged record chain in " + std::string(file) + " at record " + std::to_string(link) +
                     "; nothing more was written.\n");
}

void file_full(Module& m, std::string_view file) {
    stop_with(m, "\n" + std::string(file) + " is full (32767 records); the new record was not written.\n");
}

void write_failed(Module& m, std::string_view file) {
    stop_with(m, "\nCAN'T WRITE " + std::string(file) + " - RECORD NOT SAVED\n");
}

}  // namespace qk
