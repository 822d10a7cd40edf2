/*
 * Opens the locked section for a change to the data, and sees that the notice of an ending run
 * waits until the lock is free.
 */
#include "frame/data_lock_section.h"

#include <string>
#include <utility>

#include "ui/screen_layer.h"

namespace qk {

std::optional<DataLock::Section> lock_data(Module& m) {
    // An empty data_directory falls back to the module's folder, and an empty folder path to ".".
    const std::string& folder = m.data_directory.empty() ? m.folder().path() : m.data_directory;
    auto section = m.data_lock.acquire(folder.empty() ? "." : folder);
    if (section) return section;
    ui::beep(m.display, 500, 200);
    ui::put_text(m.display, lock_busy_text);
    ui::press_any_key(m.display, false);
    return std::nullopt;
}

void leave_with_notice(Module& m, std::function<void()> notice, int exit_code) {
    if (m.data_lock.held()) throw LeaveModule{exit_code, std::move(notice)};
    notice();
    throw LeaveModule{exit_code};
}

void show_leaving_notice(const LeaveModule& leave) {
    if (!leave.notice) return;
    try {
        leave.notice();
    } catch (const LeaveModule&) {
    }
}

}  // namespace qk
