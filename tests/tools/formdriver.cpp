// Runs the form engine or the grid over a small field table given on the
// command line, so that end-to-end tests can drive it with a key script.
//
//   formdriver [--error=N] [--hook] [--title=TEXT] MODE ARG FIELD...
//     page FIRST END   one page: edit_form over fields FIRST .. END-1
//     pages LOWEST     the whole form page by page from field LOWEST
//     grid SO_NO       the shipping grid of order SO_NO (rows from 0)
//   FIELD is TYPE|WIDTH|PROMPT[|VALUE[|MARK]] with TYPE W, D or T.
//
// Form fields are numbered from 1 (element 0 stays empty). When the engine
// returns, standard output gets "exit NAME" (or "grid done") and one line
// "field N [VALUE]" per entry; Ctrl-End gives "leave CODE" instead. With
// --hook every call of the field-left hook is logged as it happens.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entry/form_engine.h"
#include "frame/module.h"
#include "platform/console.h"
#include "platform/leave.h"
#include "platform/printer.h"
#include "platform/start_options.h"
#include "ui/screen_layer.h"

namespace {

using qk::entry::FieldDescriptor;
using qk::entry::FieldType;
using qk::entry::FormExit;

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr, "formdriver: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: formdriver [--error=N] [--hook] [--title=TEXT] page FIRST END | pages LOWEST | "
                 "grid SO_NO  TYPE|WIDTH|PROMPT[|VALUE[|MARK]]...\n");
    std::exit(2);
}

int number(const std::string& text) {
    try {
        std::size_t used = 0;
        int n = std::stoi(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    usage("not a number: " + text);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

FieldDescriptor parse_field(const std::string& spec) {
    auto parts = split(spec, '|');
    if (parts.size() < 3 || parts.size() > 5 || parts[0].size() != 1) usage("bad field: " + spec);
    FieldType type{};
    switch (parts[0][0]) {
    case 'W': type = FieldType::whole_number; break;
    case 'D': type = FieldType::decimal_number; break;
    case 'T': type = FieldType::text; break;
    default: usage("bad field type: " + spec);
    }
    FieldDescriptor f = qk::entry::make_field(parts[2], number(parts[1]), type);
    if (parts.size() > 3) f.set_value(parts[3]);
    if (parts.size() > 4) f.error_mark = static_cast<std::int16_t>(number(parts[4]));
    return f;
}

const char* exit_name(FormExit e) {
    switch (e) {
    case FormExit::changes_complete: return "changes_complete";
    case FormExit::page_up: return "page_up";
    case FormExit::page_down: return "page_down";
    case FormExit::escape: return "escape";
    }
    return "?";
}

void print_values(const std::vector<FieldDescriptor>& table, std::size_t from) {
    for (std::size_t i = from; i < table.size(); ++i)
        std::printf("field %zu [%.*s]\n", i, static_cast<int>(table[i].value_text().size()), table[i].value_text().data());
}

}  // namespace

int main(int argc, char** argv) {
    int error_shown = 0;
    bool with_hook = false;
    std::string title = "FORM TEST";
    int at = 1;
    for (; at < argc; ++at) {
        std::string a = argv[at];
        if (a.rfind("--error=", 0) == 0)
            error_shown = number(a.substr(8));
        else if (a == "--hook")
            with_hook = true;
        else if (a.rfind("--title=", 0) == 0)
            title = a.substr(8);
        else
            break;
    }
    if (at >= argc) usage("no mode");
    const std::string mode = argv[at++];
    std::vector<std::string> mode_args;
    const int mode_arg_count = mode == "page" ? 2 : (mode == "pages" || mode == "grid") ? 1 : -1;
    if (mode_arg_count < 0) usage("unknown mode: " + mode);
    for (int i = 0; i < mode_arg_count; ++i) {
        if (at >= argc) usage("missing argument of " + mode);
        mode_args.push_back(argv[at++]);
    }
    std::vector<FieldDescriptor> fields;
    for (; at < argc; ++at) fields.push_back(parse_field(argv[at]));

    const qk::StartOptions start = qk::StartOptions::from_environment();
    qk::export_to_children(start);
    auto console = qk::open_console("formdriver", start.console);
    qk::Printer printer(start.printer, start.printer_status);
    qk::Module module(*console, printer, start);
    qk::ui::Display& d = module.display;
    d.company_name = "TEST COMPANY";
    qk::ui::init_screen(d);

    qk::entry::FieldLeftHook hook;
    if (with_hook) {
        hook = [&d](int field, std::string_view text) {
            std::printf("hook field=%d text=[%.*s] cursor=%d,%d\n", field, static_cast<int>(text.size()), text.data(),
                        d.screen().cursor_x(), d.screen().cursor_y());
            std::fflush(stdout);
        };
    }

    try {
        if (mode == "grid") {
            auto grid = qk::entry::allocate_grid(module, static_cast<int>(fields.size()),
                                                 qk::entry::shipping_entry_purpose);
            for (std::size_t i = 0; i < fields.size(); ++i) grid.rows[i] = fields[i];
            qk::entry::edit_grid(d, mode_args[0], grid.rows);
            std::printf("grid done\n");
            print_values(grid.rows, 0);
        } else {
            std::vector<FieldDescriptor> table(1);  // element 0 is never shown
            table.insert(table.end(), fields.begin(), fields.end());
            FormExit e{};
            if (mode == "page")
                e = qk::entry::edit_form(d, number(mode_args[0]), number(mode_args[1]), title, table, error_shown,
                                         hook);
            else
                e = qk::entry::edit_form_pages(d, number(mode_args[0]), static_cast<int>(table.size()), title, table,
                                               error_shown, hook);
            std::printf("exit %s\n", exit_name(e));
            print_values(table, 1);
        }
    } catch (const qk::LeaveModule& leave) {
        std::printf("leave %d\n", leave.exit_code);
    }
    std::fflush(stdout);
    console->finish(0);
    return 0;
}
