#include "frame/write_refusal.h"

#include "ui/screen_layer.h"

namespace qk {

void tell_refusal(Module& m, const Written& written) {
    if (written || written.refusal.empty()) return;
    ui::beep(m.display, 500, ui::error_beep_ms);
    ui::show_message(m.display, true, "", written.refusal);
}

}  // namespace qk
