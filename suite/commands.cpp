#include "suite/commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/clock.h"
#include "platform/dos_path.h"
#include "suite/calendar_file.h"
#include "suite/config_files.h"
#include "suite/demo.h"
#include "suite/dump.h"
#include "suite/item_files.h"
#include "suite/main_menu.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const char* const overview =
    "usage: qksuite COMMAND [ARGS]\n"
    "Stand-ins for the suite's programs and files around the marketing module.\n"
    "\n"
    "commands:\n"
    "  demo DIR          make a complete demo installation in DIR\n"
    "  calendar FILE     write a corporate calendar (QKCAL.DAT format)\n"
    "  reindex DIR       rebuild the sorted item index QKIDX1.DAT\n"
    "  dump FILE         list a record file of the system field by field\n"
    "  mainmenu          the suite's main menu (what QK.EXE runs)\n"
    "\n"
    "qksuite COMMAND --help describes each command.\n";

const char* const demo_help =
    "usage: qksuite demo DIR\n"
    "Makes a demo installation in DIR, which must not exist or be empty:\n"
    "  DIR       main directory: QKCFG.BIN, QKSECU.DAT and QK.EXE (the main menu)\n"
    "  DIR/DATA  data directory: calendar, items and the other shared files\n"
    "  DIR/MKT   module directory: HUEPICK.EXE\n"
    "The calendar covers 36 months centred on today (QK_TODAY when set). The\n"
    "module, qkmkt next to qksuite, then makes its own files there (\"1\" \"0\" \"ZZ\").\n"
    "Start the module from DIR: cd DIR && ./QK.EXE\n";

const char* const calendar_help =
    "usage: qksuite calendar FILE --from YYYY-MM --to YYYY-MM [--holiday YYYY-MM-DD ...]\n"
    "                        [--first-shop-day N]\n"
    "Writes a corporate calendar of at most 36 months (the module reads no more):\n"
    "Monday to Friday are working days except the holidays; shop days are numbered\n"
    "from N (default 1) upward across the months.\n";

const char* const reindex_help =
    "usage: qksuite reindex DIR\n"
    "Rebuilds QKIDX1.DAT from QKITEM.DAT. DIR is a main directory (its QKCFG.BIN\n"
    "names the data directory, and the index is marked up to date there) or a data\n"
    "directory.\n";

const char* const dump_help =
    "usage: qksuite dump FILE\n"
    "Lists a record file of the system record by record and field by field; the\n"
    "format is chosen by the file's name. Known files:\n";

const char* const mainmenu_help =
    "usage: qksuite mainmenu [--module PROGRAM] [ARGS...]\n"
    "The suite's main menu, run in the main directory: it starts the marketing\n"
    "module (PROGRAM, by default qkmkt next to qksuite) with \"1\" \"0\" \"QK\", or\n"
    "quits. The arguments the suite passes to it are accepted and not used.\n";

// The calendar keeps two-digit years, which the module reads as 1989-2088.
void note_years(const YearMonth& from, const YearMonth& to, std::ostream& out) {
    if (from.year >= 1989 && to.year <= 2088) return;
    out << "note: the calendar keeps two-digit years, and the module reads them as the years 1989-2088;"
           " months outside them cannot be entered there\n";
}

bool wants_help(const Args& a) {
    for (const auto& s : a)
        if (s == "--help" || s == "-h") return true;
    return false;
}

struct BadInput {
    std::string message;
};

int cmd_demo(const Args& a, std::ostream& out, const StartOptions& start) {
    if (a.size() != 1) throw BadInput{"demo: expected one directory (qksuite demo --help)"};
    const std::string& dir = a[0];
    std::error_code error;
    if (fs::exists(dir, error)) {
        if (!fs::is_directory(dir, error)) throw BadInput{"demo: " + dir + " exists and is not a directory"};
        if (!fs::is_empty(dir, error)) throw BadInput{"demo: " + dir + " is not empty; nothing written"};
    }
    std::string programs = own_program_dir();
    CalendarDate day = Clock(start.today).today();
    std::string module = programs + "/qkmkt";
    ModuleFilesResult made = write_demo(dir, day, programs + "/qksuite", module, programs + "/huepick");
    if (made == ModuleFilesResult::failed)
        throw SuiteError("the module's initialization (" + module + " 1 0 ZZ) left its files unmade in " + dir);
    out << "demo installation written to " << dir << "; start it with: cd " << dir << " && ./QK.EXE\n";
    if (made == ModuleFilesResult::module_missing)
        out << "note: " << module << " is not built; its own files are made when it first runs as: cd " << dir
            << " && " << module << " 1 0 ZZ\n";
    CalendarSpec months = calendar_around(day, calendar_months_readable);
    note_years(months.from, months.to, out);
    return 0;
}

int cmd_calendar(const Args& a, std::ostream& out) {
    std::string file;
    std::optional<YearMonth> from, to;
    CalendarSpec spec;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= a.size()) throw BadInput{"calendar: " + s + " needs a value"};
            return a[++i];
        };
        if (s == "--from" || s == "--to") {
            YearMonth ym;
            const std::string& v = value();
            if (!parse_year_month(v, ym)) throw BadInput{"calendar: " + s + " " + v + " is not a month YYYY-MM"};
            (s == "--from" ? from : to) = ym;
        } else if (s == "--holiday") {
            CalendarDate d;
            const std::string& v = value();
            if (!parse_iso_date(v.c_str(), d)) throw BadInput{"calendar: --holiday " + v + " is not a date YYYY-MM-DD"};
            spec.holidays.push_back(d);
        } else if (s == "--first-shop-day") {
            const std::string& v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != 0 || n < 1 || n > 30000)
                throw BadInput{"calendar: --first-shop-day " + v + " is not a number from 1 to 30000"};
            spec.first_shop_day = static_cast<std::int16_t>(n);
        } else if (!s.empty() && s[0] == '-') {
            throw BadInput{"calendar: unknown option " + s + " (qksuite calendar --help)"};
        } else if (file.empty()) {
            file = s;
        } else {
            throw BadInput{"calendar: more than one file given: " + file + " and " + s};
        }
    }
    if (file.empty() || !from || !to) throw BadInput{"calendar: FILE, --from and --to are needed (qksuite calendar --help)"};
    if (*to < *from) throw BadInput{"calendar: --to comes before --from"};
    int months = from->months_through(*to);
    if (months > calendar_months_readable)
        throw BadInput{"calendar: " + std::to_string(months) + " months given; the module reads at most " +
                       std::to_string(calendar_months_readable)};
    for (const auto& h : spec.holidays) {
        YearMonth ym{h.year, h.month};
        if (ym < *from || *to < ym) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", h.year, h.month, h.day);
            throw BadInput{std::string("calendar: holiday ") + shown + " is outside the months of the calendar"};
        }
    }
    if (fs::is_directory(file)) throw BadInput{"calendar: " + file + " is a directory"};
    spec.from = *from;
    spec.to = *to;
    auto records = build_calendar(spec);
    write_calendar(file, records);
    out << file << ": " << records.size() << " months, shop days " << spec.first_shop_day << "-"
        << records.back().last_shop_day() << "\n";
    note_years(spec.from, spec.to, out);
    return 0;
}

int cmd_reindex(const Args& a, std::ostream& out) {
    if (a.size() != 1) throw BadInput{"reindex: expected one directory (qksuite reindex --help)"};
    const std::string& dir = a[0];
    if (!fs::is_directory(dir)) throw BadInput{"reindex: " + dir + " is not a directory"};
    std::string config_path = resolve_case_insensitive(in_dir(dir, ConfigRecord::file_name));
    if (fs::exists(config_path)) {
        ConfigRecord config = read_config(dir);
        std::string data = DosPaths(dir).to_host(config.data_dir());
        if (!fs::exists(resolve_case_insensitive(in_dir(data, ItemRecord::file_name))))
            throw BadInput{"reindex: no QKITEM.DAT in the data directory " + data};
        int n = rebuild_sort_index(data);
        // The index is up to date again.
        config.set_item_sort_stale(0);
        config.set_items_added(0);
        write_config(dir, config);
        out << in_dir(data, ItemSortEntry::file_name) << ": " << n << " items\n";
        return 0;
    }
    if (!fs::exists(resolve_case_insensitive(in_dir(dir, ItemRecord::file_name))))
        throw BadInput{"reindex: " + dir + " holds neither QKCFG.BIN nor QKITEM.DAT"};
    int n = rebuild_sort_index(dir);
    out << in_dir(dir, ItemSortEntry::file_name) << ": " << n << " items\n";
    return 0;
}

int cmd_dump(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.size() != 1) throw BadInput{"dump: expected one file (qksuite dump --help)"};
    return dump_file(a[0], out, err);
}

int cmd_mainmenu(const Args& a, const StartOptions& start) {
    std::string module = own_program_dir() + "/qkmkt";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--module") {
            if (i + 1 >= a.size()) throw BadInput{"mainmenu: --module needs a program"};
            module = a[++i];
        }
    }
    return run_main_menu(module, start);
}

}  // namespace

std::string own_program_dir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return self.parent_path().string();
}

int run_qksuite(const Args& args, std::ostream& out, std::ostream& err, const StartOptions& start) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << overview;
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    Args rest(args.begin() + 1, args.end());
    static const std::map<std::string, const char*> help = {
        {"demo", demo_help}, {"calendar", calendar_help}, {"reindex", reindex_help},
        {"dump", dump_help}, {"mainmenu", mainmenu_help}};
    auto h = help.find(command);
    if (h == help.end()) {
        err << "qksuite: unknown command " << command << " (qksuite --help)\n";
        return 2;
    }
    // The main menu passes the suite's own arguments through untouched.
    if (command != "mainmenu" && wants_help(rest)) {
        out << h->second;
        if (command == "dump")
            for (const auto& f : file_formats()) out << "  " << f.file_name << "  " << f.record_type << "\n";
        return 0;
    }
    if (command == "mainmenu" && !rest.empty() && rest[0] == "--help") {
        out << h->second;
        return 0;
    }
    try {
        if (command == "demo") return cmd_demo(rest, out, start);
        if (command == "calendar") return cmd_calendar(rest, out);
        if (command == "reindex") return cmd_reindex(rest, out);
        if (command == "dump") return cmd_dump(rest, out, err);
        return cmd_mainmenu(rest, start);
    } catch (const BadInput& bad) {
        err << "qksuite: " << bad.message << "\n";
        return 2;
    } catch (const SuiteError& failure) {
        err << "qksuite: " << command << ": " << failure.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& failure) {
        err << "qksuite: " << command << ": " << failure.what() << "\n";
        return 1;
    }
}

}  // namespace qk::suite
