#include "frame/config_files.h"

#include <cstdio>
#include <filesystem>

#include "frame/record_access.h"
#include "platform/file.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Reads as much of a whole-file record as the file holds; the rest stays
// zero. False when the file cannot be opened.
template <typename Record>
bool read_whole_file(const Module& m, const char* name, Record& record) {
    record.clear();
    auto file = File::open(m.folder().file(name), File::Mode::read);
    if (!file) return false;
    file->read_at(0, record.bytes());
    return true;
}

// The security file is read in the data directory (the module's folder by
// then). The suite keeps its own copy with the configuration in maindir;
// when the data directory has none, that copy holds the flags.
std::string security_file_path(const Module& m) {
    std::error_code error;
    if (std::filesystem::exists(resolve_case_insensitive(m.folder().file(SecurityRecord::file_name)), error))
        return SecurityRecord::file_name;
    std::string main_copy = resolve_case_insensitive(m.paths.join(m.config.maindir(), SecurityRecord::file_name));
    if (std::filesystem::exists(main_copy, error)) return main_copy;
    return SecurityRecord::file_name;
}

void main_text_screen(ui::Display& d) {
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
}

}  // namespace

bool load_config(Module& m) {
    if (!read_whole_file(m, ConfigRecord::file_name, m.config)) return false;
    m.config_as_read = m.config;
    m.config_loaded = true;
    m.display.company_name = m.config.company_name();
    return true;
}

void config_missing_message(Module& m) {
    ui::Display& d = m.display;
    main_text_screen(d);
    ui::put_text(d,
                 "\n\n\r Cannot find configuration file 'QKCFG.BIN'.\n\n\r In order to run this program the current "
                 "directory must be the 'maindir'\n\r as entered in 'QKINST.EXE' or the 'maindir' must be included in "
                 "'PATH',\n\r in the 'AUTOEXEC.BAT' file.");
    ui::press_any_key(d, false);
}

bool save_config(Module& m) {
    const std::string path = resolve_case_insensitive(m.folder().file(ConfigRecord::file_name));
    // Another clerk's run may have written the configuration since this run
    // read it (an item added, a closing dated): only the bytes this run
    // changed go over the file as it is now, under the data directory's
    // lock. Without the lock (held elsewhere too long) the merge is still
    // the best that can be written.
    bool written = false;
    {
        const auto section = m.data_lock.acquire(m.data_directory.empty() ? "." : m.data_directory);
        ConfigRecord merged;
        if (!read_whole_file(m, ConfigRecord::file_name, merged)) merged = m.config_as_read;
        for (std::size_t i = 0; i < ConfigRecord::size; ++i)
            if (m.config.bytes()[i] != m.config_as_read.bytes()[i]) merged.bytes()[i] = m.config.bytes()[i];
        written = atomic_rewrite(path, merged.bytes());
        if (written) {
            m.config = merged;
            m.config_as_read = merged;
        }
    }
    // The run is ending: no file stays open, the lock's neither.
    m.data_lock.close_file();
    return written;
}

bool save_config_from_data_directory(Module& m) {
    const std::string here = m.folder().path();
    const std::string main = resolve_case_insensitive(m.folder().file(m.paths.to_host(m.config.maindir())));
    if (!m.folder().enter(main)) return false;
    const bool written = save_config(m);
    m.folder().enter(here);
    return written;
}

void load_security(Module& m, int user) {
    m.security.clear();
    if (user == 0) {
        m.security.allow_all();
        return;
    }
    bool found = false;
    if (user > 0) {
        if (auto record = open_read<SecurityRecord>(m, security_file_path(m)).read(user)) {
            m.security = *record;
            found = true;
        }
    }
    if (found) return;
    // Reading past the end of the file would give flags nobody set: this
    // user may use no option of the menu.
    m.security.clear();
    ui::Display& d = m.display;
    ui::title_line(d, false, "SECURITY");
    ui::set_text_color(d, d.text_color(ui::main_text));
    char text[160];
    std::snprintf(text, sizeof text,
                  "\n\n\r User %d is not in the security file 'QKSECU.DAT'.\n\r No option of the menu is allowed.",
                  user);
    ui::put_text(d, text);
    ui::press_any_key(d, false);
}

void load_accounting_config(Module& m) {
    if (read_whole_file(m, AccountingConfigRecord::file_name, m.accounting)) return;
    ui::Display& d = m.display;
    ui::title_line(d, false, "ACCOUNTING CONFIGURATION FILE");
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::put_text(d,
                 "\n\n\r   Cannot find Accounting Configuration file 'QKACCFG.DAT'.\n\n\r   Go to the Accounting Module "
                 "\"UTILITES/Acct. Configuration\" MENU and re-enter.");
    ui::press_any_key(d, false);
}

void save_accounting_config(Module& m) {
    const std::string path = resolve_case_insensitive(m.folder().file(AccountingConfigRecord::file_name));
    if (!atomic_rewrite(path, m.accounting.bytes())) open_failed(m, AccountingConfigRecord::file_name);
}

}  // namespace qk
