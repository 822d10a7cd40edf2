#pragma once

// The shipping operation run in this process over the fixture's data
// directory: a module of a fresh run with the fixture's configuration, on
// 03/15/96, with every key of the script.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "frame/config_files.h"
#include "platform/leave.h"
#include "shipping/ship_sales_orders.h"
#include "tests/shipping/shipping_fixture.h"
#include "tests/support/module_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class ShippingRun : public ::testing::Test, public ShippingFixture {
protected:
    // Keys that ship order so_no with the charges and the date typed as
    // given (the date offered is today's: Enter takes it).
    static std::string shipment(const std::string& so_no, const std::string& charges = "",
                                const std::string& date_keys = "<Enter>") {
        return so_no + "<Enter>" + charges + "<Enter>" + date_keys;
    }

    // Runs the operation; true when it came back to the menu, false when
    // the module was left (Ctrl-End, a damaged file).
    bool run(const std::string& keys, ModuleSwitches switches = {}) {
        run_.reset();
        std::filesystem::remove(trace_path());
        run_.emplace(data_dir(), keys, trace_path(), "", switches);
        Module& m = run_->m();
        m.memory = MemoryBudget(1000000);
        ui::init_screen(m.display);
        m.clock().set_today(today);
        m.data_lock.set_wait(lock_wait);
        m.config = install().config_record();
        if (switches.accounting_link) load_accounting_config(m);
        try {
            ship_sales_orders(m);
        } catch (const LeaveModule&) {
            return false;
        }
        return true;
    }
    bool run_linked(const std::string& keys) {
        ModuleSwitches linked;
        linked.accounting_link = true;
        return run(keys, linked);
    }

    // The date of the next run, and how long it waits for the data lock.
    CalendarDate today{1996, 3, 15};
    std::chrono::milliseconds lock_wait{100};

    Module& m() { return run_->m(); }
    Trace trace() const { return run_->trace(); }
    bool shown(const std::string& text) const {
        return trace().first_with(text) != nullptr || run_->screen_contains(text);
    }
    std::string trace_path() const { return trace_dir_ / "trace.txt"; }

private:
    TempDir trace_dir_;
    std::optional<ModuleRun> run_;
};

}  // namespace qk::test
