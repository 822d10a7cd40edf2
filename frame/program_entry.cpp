/*
 * Runs the module from start-up to exit: run_module builds the Module, reads the configuration,
 * enters the data directory and picks the kind of run from the third argument. The menu run ends
 * by exception: LeaveModule goes on to the suite's program, EndModule ends without it, and both
 * paths try to save the configuration from the main directory first. The working folder is shared
 * state, so operations that move to another directory for a program return to the data directory
 * afterwards.
 */
#include "frame/program_entry.h"

#include <string>

#include "frame/config_files.h"
#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "platform/file.h"
#include "platform/leave.h"
#include "platform/process.h"
#include "ui/dates.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// A key pause on the way out: Ctrl-End there only means "go on leaving".
void pause_on_the_way_out(Module& m) {
    // Swallowing the exception lets the callers finish their own exit. During leave_to_suite,
    // run_module is already inside its handler, so a second LeaveModule would escape it.
    try {
        ui::press_any_key(m.display, false);
    } catch (const LeaveModule&) {
    }
}

void cannot_start(Module& m, const std::string& program) {
    ui::put_text(m.display, "\n\n\r Cannot find " + program + " to run.");
    pause_on_the_way_out(m);
}

std::string colour_file_path(const Module& m) { return m.paths.join(m.config.module_dir(), "\\QKMKT.CLR"); }

void enter_data_directory(Module& m) {
    if (change_directory(m, m.config.data_dir())) {
        m.data_directory = m.folder().path();
        return;
    }
    ui::Display& d = m.display;
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
    ui::put_text(d, "\n\n\r Cannot find the data directory '" + m.config.data_dir() +
                        "' of the configuration file 'QKCFG.BIN'.");
    // This pause needs no guard: it runs inside run_module's try block, where a LeaveModule from
    // the key takes the same way out as the throw below.
    ui::press_any_key(d, false);
    throw LeaveModule{0};
}

// maindir, or the folder the configuration was read from when maindir
// cannot be entered (so the configuration never lands among the data).
void enter_main_directory(Module& m) {
    if (change_directory(m, m.config.maindir())) return;
    if (!m.folder().enter(m.paths.start_dir())) {
        // Nowhere safe to write the configuration; it stays as it was.
        m.config_loaded = false;
    }
}

void save_config_on_the_way_out(Module& m) {
    // The configuration is not written if it was never loaded or if enter_main_directory cleared
    // the flag for want of a folder. That function must therefore run first.
    if (!m.config_loaded || save_config(m)) return;
    ui::Display& d = m.display;
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::put_text(d, "\n\n\r Cannot write configuration file 'QKCFG.BIN'; it stays as it was.");
    pause_on_the_way_out(m);
}

// The run ends without the suite's main program (it could not be started):
// the configuration is still written, so nothing the run changed is lost.
int end_without_suite(Module& m, int exit_code) {
    enter_main_directory(m);
    save_config_on_the_way_out(m);
    return exit_code;
}

void initialization_run(Module& m, const ModuleHooks& hooks) {
    ui::put_text(m.display, "\n\n\r Marketing Files Initializing");
    if (hooks.initialize_files) hooks.initialize_files(m);
    change_directory(m, m.config.maindir());
}

}  // namespace

// The DOS path is translated to a host path, placed by the current work folder and matched without
// regard to case before it is entered. The result tells whether the folder could be entered;
// callers that ignore it carry on either way.
bool change_directory(Module& m, std::string_view dos_path) {
    std::string host = resolve_case_insensitive(m.folder().file(m.paths.to_host(dos_path)));
    return m.folder().enter(host);
}

// With RunMode::wait, this returns after the program has run, or throws EndModule if it could not
// be started. With RunMode::replace, a return means the replacement failed and the user has been
// told.
void run_program(Module& m, RunMode mode, const std::string& program, const std::vector<std::string>& args) {
    // Empty arguments vanish from a command line.
    std::vector<std::string> given;
    // The arguments {"QKMKT", "", ""} become just QKMKT, and three empty ones become none. An
    // empty argument before a filled one would shift the later one forward.
    for (const auto& a : args)
        if (!a.empty()) given.push_back(a);
    if (mode == RunMode::wait) {
        if (run_and_wait(m.console(), program, given)) return;
        cannot_start(m, program);
        throw EndModule{0};
    }
    replace_process(m.console(), program, given);
    cannot_start(m, program);
}

// The configuration must be saved before run_program, because nothing here runs once the process
// is replaced. The exit code is returned only in development mode; otherwise a failed replacement
// returns 0.
int leave_to_suite(Module& m, int exit_code) {
    enter_main_directory(m);
    save_config_on_the_way_out(m);
    if (m.switches.development_mode) {
        // The run is already leaving, so a LeaveModule from the check's key pauses is dropped and
        // the cursor and screen are still restored.
        try {
            check_memory_and_files(m, false);
        } catch (const LeaveModule&) {
        }
        ui::set_cursor(m.display, ui::cursor_normal);
        m.screen().clear_screen();
        return exit_code;
    }
    run_program(m, RunMode::replace, suite_program, {"1", "0", "QK"});
    return 0;
}

void color_selection(Module& m) {
    if (!change_directory(m, m.config.module_dir())) {
        cannot_start(m, colour_program);
        throw EndModule{0};
    }
    run_program(m, RunMode::wait, colour_program, {"QKMKT", "", ""});
    // The colours are read again after the program ends, so that a changed colour file takes
    // effect in this run.
    ui::load_color_file(m.display, colour_file_path(m));
    // Menu operations name their files without a folder, so the data directory must be current
    // again before the menu returns. If run_program throws, this is skipped and end_without_suite
    // chooses the folder itself.
    change_directory(m, m.config.data_dir());
}

void special_utilities(Module& m) {
    if (!change_directory(m, m.config.maindir())) {
        cannot_start(m, special_utilities_program);
        throw EndModule{0};
    }
    run_program(m, RunMode::wait, special_utilities_program, {"", "", ""});
    change_directory(m, m.config.data_dir());
}

Operations frame_operations() {
    return {
        {MenuOperation::free_memory, show_free_memory},
        {MenuOperation::color_selection, color_selection},
        {MenuOperation::special_utilities, special_utilities},
    };
}

void update_run(Module& m, const ModuleHooks& hooks) {
    ui::Display& d = m.display;
    ui::set_cursor(d, ui::cursor_hidden);
    if (hooks.rebuild_line_free_list) {
        // The list is rebuilt from the lines while no other clerk changes
        // them; when the lock cannot be had (the user is told) nothing is
        // rebuilt and no version line says it was.
        const auto section = lock_data(m);
        if (!section) {
            change_directory(m, m.config.maindir());
            return;
        }
        // The section object lives to the end of this block, so it covers the whole rebuild but
        // not the drawing of the version line.
        hooks.rebuild_line_free_list(m);
    }
    ui::set_text_color(d, d.text_color(ui::input_text));
    std::string line(version_line);
    // With both switches off the version is followed by " !A "; with both on, by "M ".
    line += m.switches.development_mode ? "M " : " ";
    if (!m.switches.accounting_link) line += "!A ";
    ui::center_text(d, line, 21);
    change_directory(m, m.config.maindir());
}

int run_module(Console& console, Printer& printer, const StartOptions& start, const std::vector<std::string>& args,
               const ModuleHooks& hooks, ModuleSwitches switches) {
    Module m(console, printer, start, switches);
    ui::Display& d = m.display;
    // Both callbacks are set before the screen is initialised, so they are in place for its first
    // use. They refer to m, which also owns the display holding them.
    d.allocate_working = [&m](const std::string& name, std::uint32_t size) { return allocate_working(m, name, size); };
    d.open_failed = [&m](const std::string& path) { open_failed(m, path); };
    ui::install_break_handler(d);
    ui::init_screen(d);
    // The paths are rebuilt only if the development folder could be entered; enter_main_directory
    // later falls back on their start directory.
    if (switches.development_mode && !start.development_dir.empty() && m.folder().enter(start.development_dir))
        m.paths = DosPaths(m.folder().path(), start.drives);
    // Descriptors still held by the screen and break handler set-up count as normal in the later
    // check, because the number is noted after them.
    record_open_files(m);

    Operations operations = frame_operations();
    // A hook with the same identifier replaces the frame's own operation.
    for (const auto& [id, operation] : hooks.operations) operations[id] = operation;

    try {
        if (!load_config(m)) {
            config_missing_message(m);
            throw LeaveModule{0};
        }
        enter_data_directory(m);
        // The returns with 1 from here on bypass both handlers, so these runs neither save the
        // configuration nor start the suite's program.
        if (args.size() != 3) return 1;
        const std::string& mode = args[2];
        if (mode == "UD") {
            update_run(m, hooks);
            return 1;
        }
        if (mode == "ZZ") {
            initialization_run(m, hooks);
            return 1;
        }
        if (mode != "QK") {
            change_directory(m, m.config.maindir());
            return 1;
        }
        m.memory_report = m.config.memory_report() == 'Y';
        load_security(m, m.config.security_user());
        if (switches.accounting_link) load_accounting_config(m);
        ui::load_color_file(d, colour_file_path(m));
        ui::beep(d, 0, 0);
        layout_menu(m);
        // The start value is recorded after the menu layout and before the start-up work, so
        // memory that work keeps counts as used.
        m.memory.record_start();
        for (const auto& work : hooks.startup_work)
            if (work) work(m);
        // Told now rather than at the first date typed.
        ui::today_shop_day(d);
        // This call does not return; control leaves it by an exception.
        run_main_menu(m, operations);
    } catch (const LeaveModule& leave) {
        // By now the stack has unwound and the abandoned operation's local objects are destroyed,
        // while m, declared outside the try block, is still usable.
        show_leaving_notice(leave);
        return leave_to_suite(m, leave.exit_code);
    } catch (const EndModule& end) {
        return end_without_suite(m, end.exit_code);
    }
}

}  // namespace qk
