#include "frame/data_lock_section.h"

#include <string>

#include "ui/screen_layer.h"

namespace qk {

std::optional<DataLock::Section> lock_data(Module& m) {
    const std::string& folder = m.data_directory.empty() ? m.folder().path() : m.data_directory;
    auto section = m.data_lock.acquire(folder.empty() ? "." : folder);
    if (section) return section;
    ui::beep(m.display, 500, 200);
    ui::put_text(m.display, lock_busy_text);
    ui::press_any_key(m.display, false);
    return std::nullopt;
}

}  // namespace qk
