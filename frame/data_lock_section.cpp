#include "frame/data_lock_section.h"

#include "ui/screen_layer.h"

namespace qk {

std::optional<DataLock::Section> lock_data(Module& m) {
    auto section = m.data_lock.acquire(m.folder().path().empty() ? "." : m.folder().path());
    if (section) return section;
    ui::beep(m.display, 200, 200);
    ui::put_text(m.display, lock_busy_text);
    ui::press_any_key(m.display, false);
    return std::nullopt;
}

}  // namespace qk
