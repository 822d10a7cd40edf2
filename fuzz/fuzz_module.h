#pragma once

// One run of the module over the scratch folder, for the targets that go
// through the module's own file access. The console answers every key
// wait (a damaged-file message, a "press any key") with Enter, and after a
// few of them leaves the module the way Ctrl-End does (LeaveModule), so no
// question asked again and again holds an input up. The module leaves the
// same way after a damaged chain or a file it cannot open: the target
// catches LeaveModule and goes on with the next input.

#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/console.h"
#include "platform/leave.h"
#include "platform/printer.h"
#include "platform/start_options.h"

namespace qk::fuzz {

class FuzzConsole : public Console {
public:
    // Key waits answered before the module is left.
    static constexpr int keys_answered = 64;

    int read_key() override {
        if (++keys_read_ > keys_answered) throw LeaveModule{1};
        return 13;
    }
    bool key_pending() override { return false; }
    void present() override {}
    void beep(int, int) override {}
    bool is_color() const override { return true; }
    void before_child(const std::string&, const std::vector<std::string>&) override {}
    void after_child() override {}
    void before_exec(const std::string&, const std::vector<std::string>&) override {}
    void finish(int) override {}

private:
    int keys_read_ = 0;
};

inline StartOptions start_in(const std::string& folder) {
    StartOptions start;
    start.start_dir = folder;
    start.today = CalendarDate{2024, 3, 15};
    return start;
}

// A module whose folder is the scratch folder, made afresh for each input
// so that nothing one input left in it (a used-up free list, working
// memory taken) reaches the next.
class ModuleRun {
public:
    explicit ModuleRun(const std::string& folder, ModuleSwitches switches = {})
        : printer_("", ""), module_(console_, printer_, start_in(folder), switches) {}
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    Module& m() { return module_; }

private:
    FuzzConsole console_;
    Printer printer_;
    Module module_;
};

// Runs one step of a target; the module leaving (a damaged chain, a file
// it cannot open) ends that step only, after the notice it carries out of
// a locked section has been shown as the program shows it on the way out.
template <typename Step>
void step(Step&& run) {
    try {
        run();
    } catch (const LeaveModule& leave) {
        if (!leave.notice) return;
        try {
            leave.notice();
        } catch (const LeaveModule&) {
        }
    }
}

}  // namespace qk::fuzz
