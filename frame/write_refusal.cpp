/*
 * Tells why a write was refused, either by itself or as the notice on leaving the module.
 */
#include "frame/write_refusal.h"

#include "frame/data_lock_section.h"
#include "ui/screen_layer.h"

namespace qk {

void tell_refusal(Module& m, const Written& written) {
    // Record 0 with an empty refusal stays silent too.
    if (written || written.refusal.empty()) return;
    ui::beep(m.display, 500, ui::error_beep_ms);
    ui::show_message(m.display, true, "", written.refusal);
}

void leave_refused(Module& m, const Written& written) {
    leave_with_notice(m, [&m, written] { tell_refusal(m, written); });
}

}  // namespace qk
