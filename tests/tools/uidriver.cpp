// Runs one routine of the terminal UI library under the console chosen by
// the environment, so that tests can drive it with a key script:
//
//   uidriver [--colour|--manual] [--colors=FILE] [--dev] COMMAND ARGS...
//     input DEFAULT WIDTH [nospaces]     input_field
//     ask FIRST SECOND MESSAGE           ask_choice
//     choice HEADING TITLE ENTRY...      choice_list
//     press [esc]                        press_any_key
//     date [today]                       ask_date
//     today                              today_shop_day
//     options                            printer_options
//     report COUNT SCREEN PRINT JOBS     a whole report through report_line
//
// The result is written on row 20 as "RESULT ..."; leaving by LeaveModule
// writes "LEFT <code>" there and ends with exit code 4.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/leave.h"
#include "platform/printer.h"
#include "platform/start_options.h"
#include "ui/dates.h"
#include "ui/display.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace {

using namespace qk::ui;

// Moves to a fixed row and sets the main text colour again, since the routine just run may have
// left the cursor and colour elsewhere. Later results start at the same place, so a report with
// several jobs writes over its earlier lines.
void result(Display& d, const std::string& text) {
    go_to(d, 1, 20);
    set_text_color(d, d.text_color(main_text));
    put_text(d, "RESULT " + text);
}

int run_report(Display& d, int count, int screen_lines, int print_lines, int jobs) {
    for (int job = 0; job < jobs; ++job) {
        // The report fields are filled in again for every job, so nothing a former job did to them
        // carries over.
        d.report.title = "TEST REPORT";
        d.report.headings = "\n\r ITEM   NAME\n\r";
        d.report.count = static_cast<std::int16_t>(count);
        title_line(d, false, d.report.title);
        // 1 selects the printer and 2 cancels; other values go to the screen. A cancelled job
        // skips report_end, and the loop goes on to the next job.
        int where = screen_or_printer(d);
        if (where == 2) {
            result(d, "CANCELLED");
            continue;
        }
        bool printer = where == 1;
        bool aborted = false;
        for (int i = 0; i < count; ++i) {
            // Called before each item is written, with the index from 0. A true result ends the
            // job with that item left out, while the printed number is i + 1.
            if (report_line(d, printer, true, i, screen_lines, print_lines, "", "")) {
                aborted = true;
                break;
            }
            char line[64];
            std::snprintf(line, sizeof line, "\n\r ITEM %5d", i + 1);
            out_text(d, printer, line);
        }
        // Reached after an abort and for a count of 0 as well, so a job that was not cancelled
        // gets its closing call.
        int esc = report_end(d, printer, count, aborted, false);
        result(d, "JOB " + std::to_string(job + 1) + (aborted ? " ABORTED" : " DONE") + " " + std::to_string(esc));
    }
    return 0;
}

}  // namespace

// Parses the leading options, sets up one Display over the console and printer, runs the command
// and finishes the console with the code that main returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Flavor flavor = Flavor::module;
    std::string colors;
    bool development = false;
    // Options count only ahead of the command, and later arguments starting with "--" are passed
    // on to it. An unknown option is dropped without a message, and the last flavour given wins.
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--colour") flavor = Flavor::colour_program;
        if (args[0] == "--manual") flavor = Flavor::manual_viewer;
        if (args[0] == "--dev") development = true;
        if (args[0].rfind("--colors=", 0) == 0) colors = args[0].substr(9);
        args.erase(args.begin());
    }
    // This test comes before the console is opened, so there is nothing to finish on this path.
    if (args.empty()) {
        std::fprintf(stderr, "uidriver: no command\n");
        return 2;
    }
    const qk::StartOptions start = qk::StartOptions::from_environment();
    qk::export_to_children(start);
    auto console = qk::open_console("uidriver", start.console);
    qk::Printer printer(start.printer, start.printer_status);
    Display d(*console, printer, flavor);
    // The clock, company name and development flag are set before init_screen, so they are in
    // place for whatever it draws.
    d.clock = qk::Clock(start.today);
    d.company_name = "ACME";
    d.development_mode = development;
    init_screen(d);
    install_break_handler(d);
    // The colour file is loaded before the main text colour is looked up, so the cleared screen
    // and the command start with the colours from the file.
    if (!colors.empty()) load_color_file(d, colors);
    set_text_color(d, d.text_color(main_text));
    d.screen().clear_screen();

    const std::string& command = args[0];
    // A missing argument becomes an empty string. atoi turns that into 0, and [0] on it gives a
    // zero character, so commands can be tried with arguments left out.
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    try {
        if (command == "input") {
            // The buffer carries the default text in and the edited text out, and both it and the
            // return code are shown.
            std::string buffer = arg(1);
            go_to(d, 1, 3);
            int rc = input_field(d, " NAME", buffer, std::atoi(arg(2).c_str()), arg(3) == "nospaces");
            result(d, std::to_string(rc) + " [" + buffer + "]");
        } else if (command == "ask") {
            // The message is the third argument on the command line but comes first in the call.
            int rc = ask_choice(d, arg(3), arg(1)[0], arg(2)[0]);
            result(d, std::to_string(rc));
        } else if (command == "choice") {
            std::vector<std::string> strings(args.begin() + 2, args.end());
            // The title stays at the front of the list and "~" closes it: "choice H T A B" passes
            // the heading H and the strings T, A, B, ~.
            strings.push_back("~");
            int rc = choice_list(d, arg(1), strings);
            result(d, std::to_string(rc));
        } else if (command == "press") {
            // Text is written ahead of the pause so that a test can check what is on the screen
            // while the key is awaited.
            put_text(d, "BEFORE THE PAUSE");
            int rc = press_any_key(d, arg(1) == "esc");
            result(d, std::to_string(rc));
        } else if (command == "date") {
            go_to(d, 1, 3);
            qk::ShopDay n = ask_date(d, " DATE", arg(1) == "today");
            result(d, std::to_string(n) + " [" + shop_day_to_text(d, n) + "]");
        } else if (command == "today") {
            qk::ShopDay n = today_shop_day(d);
            result(d, std::to_string(n));
        } else if (command == "options") {
            int rc = printer_options(d);
            result(d, std::to_string(rc));
            printer.end_job();
        } else if (command == "report") {
            run_report(d, std::atoi(arg(1).c_str()), std::atoi(arg(2).c_str()), std::atoi(arg(3).c_str()),
                       std::max(1, std::atoi(arg(4).c_str())));
        } else {
            std::fprintf(stderr, "uidriver: unknown command %s\n", command.c_str());
            // The console is open by now, so it must be finished before the return, unlike in the
            // check for no command above.
            console->finish(2);
            return 2;
        }
    } catch (const qk::LeaveModule& leave) {
        // LeaveModule can come out of any command, even from the middle of a report. Its own code
        // appears on the screen, while the process ends with 4 whatever that code was, which keeps
        // it apart from 0 for a normal end and 2 for wrong usage.
        go_to(d, 1, 20);
        put_text(d, "LEFT " + std::to_string(leave.exit_code));
        console->finish(4);
        return 4;
    }
    console->finish(0);
    return 0;
}
