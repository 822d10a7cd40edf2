#pragma once

#include <string>

#include "frame/menu_table.h"
#include "frame/run_flags.h"
#include "platform/console.h"
#include "platform/data_lock.h"
#include "platform/dos_path.h"
#include "platform/memory_budget.h"
#include "platform/printer.h"
#include "platform/start_options.h"
#include "platform/write_journal.h"
#include "records/config.h"
#include "records/security.h"
#include "ui/display.h"

namespace qk {

// The two build switches, both off in the delivered module. The defaults
// come from the build; tests set either one.
struct ModuleSwitches {
    bool development_mode = QK_DEVELOPMENT_MODE_DEFAULT;
    bool accounting_link = QK_ACCOUNTING_LINK_DEFAULT;
};

// Everything that lives for one run of the module. Owned by main; every
// subsystem takes it by reference. There are no other mutable globals.
class Module {
public:
    // The run starts in start.start_dir, on start.today (or the system's
    // date), with start.memory_budget bytes of working memory.
    Module(Console& console, Printer& printer, const StartOptions& start, ModuleSwitches switches = {})
        : display(console, printer, ui::Flavor::module),
          switches(switches),
          paths(start.start_dir, start.drives),
          memory(start.memory_budget) {
        display.development_mode = switches.development_mode;
        display.clock = Clock(start.today);
        display.folder = WorkFolder(start.start_dir);
    }

    Console& console() { return display.console(); }
    Screen& screen() { return display.screen(); }
    // Today's date of the run; tests set it.
    Clock& clock() { return display.clock; }
    // The folder the module works in: the files it names without a folder
    // lie there.
    WorkFolder& folder() { return display.folder; }
    const WorkFolder& folder() const { return display.folder; }

    ui::Display display;
    ModuleSwitches switches;
    DosPaths paths;
    MemoryBudget memory;
    // Serialises changes to the data directory among the programs that use
    // it (frame/data_lock_section.h).
    DataLock data_lock;
    // The writes of the change under way, for taking them back when one
    // fails: every file opened for updating notes its writes here while a
    // unit of the journal is open.
    WriteJournal journal;

    ConfigRecord config;
    // The configuration as QKCFG.BIN held it when it was read: leaving
    // writes back only the bytes this run changed.
    ConfigRecord config_as_read;
    // The data directory (host path) once the run has entered it: the
    // lock of its files is taken there.
    std::string data_directory;
    SecurityRecord security;
    AccountingConfigRecord accounting;

    RunFlags flags;

    // The main menu's layout and the column last used.
    MenuState menu;
    // The percentage warning of the memory check (normal runs with the
    // configuration's memory_report 'Y').
    bool memory_report = false;
    // False until QKCFG.BIN has been read: leaving then writes no
    // configuration back.
    bool config_loaded = false;
    // The descriptor the next file opened got at start-up; a later open
    // that gets another one means some file was left open.
    int first_free_descriptor = -1;
};

}  // namespace qk
