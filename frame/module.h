#pragma once

#include <string>

#include "frame/menu_table.h"
#include "frame/run_flags.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/memory_budget.h"
#include "platform/printer.h"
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
    Module(Console& console, Printer& printer, ModuleSwitches switches = {}, DosPaths paths = DosPaths())
        : display(console, printer, ui::Flavor::module), switches(switches), paths(std::move(paths)) {
        display.development_mode = switches.development_mode;
    }

    Console& console() { return display.console(); }
    Screen& screen() { return display.screen(); }

    ui::Display display;
    ModuleSwitches switches;
    DosPaths paths;
    MemoryBudget memory;

    ConfigRecord config;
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
