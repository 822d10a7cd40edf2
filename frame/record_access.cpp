#include "frame/record_access.h"

#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

RecordFile open_or_leave(Module& m, const std::string& path, File::Mode mode, std::size_t record_size) {
    auto file = RecordFile::open(m.folder().file(path), mode, record_size);
    if (!file) open_failed(m, path);
    return std::move(*file);
}

}  // namespace

RecordFile open_read(Module& m, const std::string& path, std::size_t record_size) {
    return open_or_leave(m, path, File::Mode::read, record_size);
}

RecordFile open_update(Module& m, const std::string& path, std::size_t record_size) {
    return open_or_leave(m, path, File::Mode::update, record_size);
}

RecordFile create_file(Module& m, const std::string& path, std::size_t record_size) {
    return open_or_leave(m, path, File::Mode::create, record_size);
}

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
