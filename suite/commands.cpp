/*
 * Runs the qksuite command line, from the first argument to the exit code. run_qksuite looks the
 * command up in a table of help texts, answers requests for help itself and hands the remaining
 * arguments to the command's handler. The handlers here check their arguments before they call the
 * code that does the work, and throw BadInput when something is wrong with them. run_qksuite
 * catches what is thrown and turns it into lines on the error stream and an exit code. dump,
 * check, export and the main menu return their worker's own code instead.
 */
#include "suite/commands.h"

#include <filesystem>
#include <map>

#include "platform/clock.h"
#include "platform/dos_path.h"
#include "suite/calendar_file.h"
#include "suite/check.h"
#include "suite/config_files.h"
#include "suite/demo.h"
#include "suite/dump.h"
#include "suite/export.h"
#include "suite/item_files.h"
#include "suite/main_menu.h"
#include "suite/record_io.h"
#include "suite/subcommands.h"

namespace qk::suite {

namespace {

namespace fs = std::filesystem;

const char* const overview =
    "usage: qksuite COMMAND [ARGS]\n"
    "Stand-ins for the suite's programs and files around the marketing module.\n"
    "\n"
    "commands:\n"
    "  new DIR --company NAME   make a company's own installation in DIR\n"
    "  items import FILE DIR    add the items of a CSV file to an installation\n"
    "  calendar FILE|DIR        write or extend a corporate calendar (QKCAL.DAT)\n"
    "  demo DIR                 make a complete demo installation in DIR\n"
    "  reindex DIR              rebuild the sorted item index QKIDX1.DAT\n"
    "  dump FILE                list a record file of the system field by field\n"
    "  check DIR                check the soundness of an installation's files (--repair)\n"
    "  export FILE              a record file as CSV (--csv) or JSON (--json)\n"
    "  mainmenu                 the suite's main menu (what QK.EXE runs)\n"
    "\n"
    "qksuite COMMAND --help describes each command; qksuite --version shows the\n"
    "version.\n";

const char* const demo_help =
    "usage: qksuite demo DIR\n"
    "Makes a demo installation in DIR, which must not exist or be empty:\n"
    "  DIR       main directory: QKCFG.BIN, QKSECU.DAT and QK.EXE (the main menu)\n"
    "  DIR/DATA  data directory: calendar, items and the other shared files\n"
    "  DIR/MKT   module directory: HUEPICK.EXE\n"
    "The calendar covers 36 months centred on today (QK_TODAY when set). The\n"
    "module, qkmkt next to qksuite, then makes its own files there (\"1\" \"0\" \"ZZ\").\n"
    "Start the module from DIR: cd DIR && ./QK.EXE\n";

const char* const reindex_help =
    "usage: qksuite reindex DIR\n"
    "Rebuilds QKIDX1.DAT from QKITEM.DAT. DIR is a main directory (its QKCFG.BIN\n"
    "names the data directory, and the index is marked up to date there) or a data\n"
    "directory.\n";

// The text is left open at its end: run_qksuite prints a line for each entry of file_formats()
// straight after it. New wording must therefore go before "Known files:", and the final line break
// has to stay.
const char* const dump_help =
    "usage: qksuite dump FILE\n"
    "Lists a record file of the system record by record and field by field; the\n"
    "format is chosen by the file's name. Known files:\n";

const char* const check_help =
    "usage: qksuite check DIR [--repair]\n"
    "Checks the shared files of an installation: record sizes and reserved records,\n"
    "every chain of links (order lines, item lines, product structure, allocations,\n"
    "invoice lines), the free-record lists, the item indexes, the items' quantities\n"
    "on sales orders and the orders' line totals. Each problem is one line: file,\n"
    "record, field, what is wrong and what it should be. DIR is a main directory\n"
    "(its QKCFG.BIN names the data directory) or a data directory.\n"
    "--repair rebuilds what can be rebuilt from other data without guessing (the\n"
    "free-record lists, QKIDX2.DAT and QKIDX1.DAT, the items' quantities on sales\n"
    "orders), each file through an atomic rewrite, says what it did and checks\n"
    "again.\n"
    "Exit code: 0 sound, 1 problems remain, 2 bad command line.\n";

const char* const export_help =
    "usage: qksuite export FILE --csv|--json\n"
    "Writes a record file of the system to standard output as rows of named fields,\n"
    "the first column the record number: CSV (RFC 4180, CRLF line ends) or a JSON\n"
    "array of objects. Shop days are ISO dates through the QKCAL.DAT beside the file,\n"
    "money has two decimals, texts are UTF-8, an array field gives one column per\n"
    "element. The files known are those of qksuite dump --help.\n";

const char* const mainmenu_help =
    "usage: qksuite mainmenu [--module PROGRAM] [ARGS...]\n"
    "The suite's main menu, run in the main directory: it starts the marketing\n"
    "module (PROGRAM, by default qkmkt next to qksuite) with \"1\" \"0\" \"QK\", or\n"
    "quits. The arguments the suite passes to it are accepted and not used.\n";

// Help counts at any position, so "check shop --help" prints the help and checks nothing.
// run_qksuite asks this before a handler sees the arguments.
bool wants_help(const Args& a) {
    for (const auto& s : a)
        if (s == "--help" || s == "-h") return true;
    return false;
}

// The target is examined first, then write_demo does the whole installation, and its result
// decides between an error, a note and plain success. A module that is not built yet is still a
// success with exit code 0, because the shared files are complete without it.
int cmd_demo(const Args& a, std::ostream& out, const StartOptions& start) {
    if (a.size() != 1) throw BadInput{"demo: expected one directory (qksuite demo --help)"};
    const std::string& dir = a[0];
    std::error_code error;
    // With an error_code these calls answer false instead of throwing. A directory whose contents
    // cannot be read therefore counts as not empty and is refused.
    if (fs::exists(dir, error)) {
        if (!fs::is_directory(dir, error)) throw BadInput{"demo: " + dir + " exists and is not a directory"};
        if (!fs::is_empty(dir, error)) throw BadInput{"demo: " + dir + " is not empty; nothing written"};
    }
    std::string programs = own_program_dir();
    // The day is taken once and used for both the installation and the notes on years below, so
    // the two agree even when the run passes midnight.
    CalendarDate day = Clock(start.today).today();
    std::string module = programs + "/qkmkt";
    ModuleFilesResult made = write_demo(dir, day, programs + "/qksuite", module, programs + "/huepick");
    // The files written so far stay in place when this throws. A second run on the same directory
    // is then refused as not empty, until the directory is cleared.
    if (made == ModuleFilesResult::failed)
        throw SuiteError("the module's initialization (" + module + " 1 0 ZZ) left its files unmade in " + dir);
    out << "demo installation written to " << dir << "; start it with: cd " << dir << " && ./QK.EXE\n";
    if (made == ModuleFilesResult::module_missing)
        out << "note: " << module << " is not built; its own files are made when it first runs as: cd " << dir
            << " && " << module << " 1 0 ZZ\n";
    // demo_installation works out its calendar from the same two values, so this range is the one
    // just written.
    CalendarSpec months = calendar_around(day, calendar_months_readable);
    note_years(months.from, months.to, out);
    return 0;
}

// Accepts a main directory or a bare data directory. The presence of QKCFG.BIN decides which it
// is, and a main directory without the file is treated as a data directory.
int cmd_reindex(const Args& a, std::ostream& out) {
    if (a.size() != 1) throw BadInput{"reindex: expected one directory (qksuite reindex --help)"};
    const std::string& dir = a[0];
    // A path that does not exist gives false here. One that cannot be examined throws
    // filesystem_error, which run_qksuite reports with exit code 1 rather than 2.
    if (!fs::is_directory(dir)) throw BadInput{"reindex: " + dir + " is not a directory"};
    std::string config_path = resolve_case_insensitive(in_dir(dir, ConfigRecord::file_name));
    if (fs::exists(config_path)) {
        ConfigRecord config = read_config(dir);
        // The configuration holds a DOS-style path, which must be turned into a host path based on
        // the main directory before any file in it can be opened.
        std::string data = DosPaths(dir).to_host(config.data_dir());
        if (!fs::exists(resolve_case_insensitive(in_dir(data, ItemRecord::file_name))))
            throw BadInput{"reindex: no QKITEM.DAT in the data directory " + data};
        // The rebuild comes before the marks in QKCFG.BIN are cleared. If it throws, the
        // configuration is not rewritten and keeps whatever it said about the index.
        int n = rebuild_sort_index(data);
        // The index is up to date again.
        config.set_item_sort_stale(0);
        config.set_items_added(0);
        // The record read above goes back with two fields changed, so the company's other settings
        // are kept.
        write_config(dir, config);
        out << in_dir(data, ItemSortEntry::file_name) << ": " << n << " items\n";
        return 0;
    }
    // Without a configuration there are no marks to clear, so the rebuild below is the whole job.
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

// The directory and --repair may come in either order. An empty dir stands for "none given yet",
// so an empty argument is passed over and ends in the "expected one directory" message.
int cmd_check(const Args& a, std::ostream& out, std::ostream& err) {
    std::string dir;
    CheckOptions options;
    for (const std::string& s : a) {
        if (s == "--repair")
            options.repair = true;
        else if (!s.empty() && s[0] == '-')
            throw BadInput{"check: unknown option " + s + " (qksuite check --help)"};
        else if (dir.empty())
            dir = s;
        else
            throw BadInput{"check: more than one directory given: " + dir + " and " + s};
    }
    if (dir.empty()) throw BadInput{"check: expected one directory (qksuite check --help)"};
    if (!fs::is_directory(dir)) throw BadInput{"check: " + dir + " is not a directory"};
    return check_installation(dir, options, out, err);
}

int cmd_export(const Args& a, std::ostream& out, std::ostream& err) {
    std::string file;
    std::optional<ExportFormat> format;
    for (const std::string& s : a) {
        if (s == "--csv" || s == "--json") {
            const ExportFormat f = s == "--csv" ? ExportFormat::csv : ExportFormat::json;
            // Repeating the same option is harmless: "--csv --csv" is accepted, while "--csv
            // --json" stops here. The optional tells "no format yet" from either choice, which the
            // check after the loop relies on.
            if (format && *format != f) throw BadInput{"export: give --csv or --json, not both"};
            format = f;
        } else if (!s.empty() && s[0] == '-') {
            throw BadInput{"export: unknown option " + s + " (qksuite export --help)"};
        } else if (file.empty()) {
            file = s;
        } else {
            throw BadInput{"export: more than one file given: " + file + " and " + s};
        }
    }
    if (file.empty() || !format) throw BadInput{"export: FILE and --csv or --json are needed (qksuite export --help)"};
    return export_file(file, *format, out, err);
}

// Arguments other than --module are skipped without a message, because the suite passes its own to
// this program. If --module is given more than once, the last one counts.
int cmd_mainmenu(const Args& a, const StartOptions& start) {
    std::string module = own_program_dir() + "/qkmkt";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--module") {
            if (i + 1 >= a.size()) throw BadInput{"mainmenu: --module needs a program"};
            // The increment also steps over the value, so it is not examined as an option itself.
            // With "1 0 --module ./mod" the loop ends with module set to "./mod".
            module = a[++i];
        }
    }
    return run_main_menu(module, start);
}

}  // namespace

const char* overview_text() { return overview; }

// Asks the system for the running executable instead of using the command name, so the
// neighbouring programs are found however qksuite was started. If the link cannot be read, they
// are looked for in the current directory.
std::string own_program_dir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return self.parent_path().string();
}

int run_qksuite(const Args& args, std::ostream& out, std::ostream& err, const StartOptions& start) {
    // Help that was asked for goes to the output with code 0. A bare "qksuite" is a bad command
    // line: the same text goes to the error stream with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << overview;
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    Args rest(args.begin() + 1, args.end());
    // This table is also the list of known commands. A new command needs an entry here and a
    // branch in the chain below: without the entry it is refused as unknown, and without the
    // branch it would start the main menu.
    static const std::map<std::string, const char*> help = {
        {"new", new_help},         {"items", items_help}, {"demo", demo_help},        {"calendar", calendar_help},
        {"reindex", reindex_help}, {"dump", dump_help},   {"check", check_help},      {"export", export_help},
        {"mainmenu", mainmenu_help}};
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
    // For the main menu --help counts just as the first argument. Further on, or written as -h, it
    // is passed along like the suite's other arguments.
    if (command == "mainmenu" && !rest.empty() && rest[0] == "--help") {
        out << h->second;
        return 0;
    }
    try {
        if (command == "demo") return cmd_demo(rest, out, start);
        if (command == "new") return run_new_command(rest, out, start);
        if (command == "items") return run_items_command(rest, out);
        if (command == "calendar") return run_calendar_command(rest, out);
        if (command == "reindex") return cmd_reindex(rest, out);
        if (command == "dump") return cmd_dump(rest, out, err);
        if (command == "check") return cmd_check(rest, out, err);
        if (command == "export") return cmd_export(rest, out, err);
        // No comparison is needed here: the table lookup has refused unknown names, and the
        // branches above have taken the other commands.
        return cmd_mainmenu(rest, start);
    } catch (const BadInput& bad) {
        // One line each for a message of several (every bad row of a file).
        std::size_t from = 0;
        // The loop prints the parts that end in a line break, and the line after it prints the
        // last part. For "row 2 bad\nrow 5 bad" it finds the break at 9, prints the first nine
        // characters and moves from to 10. A message without a break skips the loop.
        for (std::size_t end; (end = bad.message.find('\n', from)) != std::string::npos; from = end + 1)
            err << "qksuite: " << bad.message.substr(from, end - from) << "\n";
        err << "qksuite: " << bad.message.substr(from) << "\n";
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
