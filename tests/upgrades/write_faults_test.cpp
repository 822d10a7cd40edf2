// Writes that fail while an upgrade stages its files: the upgrade says
// which file it could not write, ends with exit code 1 and leaves the data
// directory exactly as it was, with no file half written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "platform/memory_budget.h"
#include "platform/script_console.h"
#include "suite/item_files.h"
#include "suite/old_release_files.h"
#include "tests/support/case_name.h"
#include "tests/support/module_run.h"
#include "tests/upgrades/upgrade_run.h"
#include "upgrades/upgrade12.h"
#include "upgrades/upgrade13.h"

namespace qk {
namespace {

using file_faults::Fault;

struct WriteFault {
    std::uint64_t write;  // the n-th write of the run
    Fault fault;
    std::string file;  // the file whose staging it breaks
};

std::string fault_name(Fault f) {
    switch (f) {
    case Fault::io_error: return "io_error";
    case Fault::disk_full: return "disk_full";
    case Fault::short_write: return "short_write";
    default: return "other";
    }
}

std::string row_name(const WriteFault& w) { return test::case_name(w.file) + "_" + fault_name(w.fault); }

class FaultRun : public test::UpgradeRun, public ::testing::WithParamInterface<WriteFault> {
protected:
    ~FaultRun() override { file_faults::disarm(); }

    // Runs the upgrade in this process with the fault armed; the key script
    // holds a key for every wait of a complete run. The row of the screen
    // that holds the upgrade's message is kept.
    template <typename Upgrade>
    int run_with_fault(const std::string& keys, int message_row, Upgrade upgrade) {
        test::KeyPipe pipe(keys);
        ScriptConsole console(pipe.fd(), "");
        file_faults::arm({GetParam().write, GetParam().fault, 0, Fault::none});
        const int exit_code = upgrade(console, DataDirectory{"C:\\DATA", data_dir()});
        file_faults::disarm();
        message_ = console.screen().row_text(message_row);
        return exit_code;
    }

    std::string message_;
};

class Upgrade12WriteFault : public FaultRun {};

TEST_P(Upgrade12WriteFault, LeavesTheDataDirectoryAsItWas) {
    suite::Release12OrderSpec order;
    order.so_no = "A100";
    order.lines = {{0, 10, 2}};
    suite::Release12Files().order(order).write(data_dir());
    const auto before = data_files();
    const int exit_code =
        run_with_fault("abc", 3, [](Console& c, const DataDirectory& d) { return upgrade_from_release12(c, d); });
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(message_, test::screen_of({" Can't locate file " + GetParam().file})[0]);
    EXPECT_EQ(data_files(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Upgrade12WriteFault,
                         ::testing::Values(WriteFault{1, Fault::disk_full, "QKSON.DAT"},
                                           WriteFault{2, Fault::short_write, "QKSOHIN.DAT"},
                                           WriteFault{3, Fault::io_error, "QKST.DAT"},
                                           WriteFault{4, Fault::disk_full, "QKTM.DAT"}),
                         [](const auto& info) { return row_name(info.param); });

class Upgrade13WriteFault : public FaultRun {};

TEST_P(Upgrade13WriteFault, LeavesTheDataDirectoryAsItWas) {
    suite::write_item_files(data_dir(), suite::release13_items(20, 3));
    const auto before = data_files();
    const int exit_code = run_with_fault("ab", 2, [](Console& c, const DataDirectory& d) {
        MemoryBudget memory;
        return upgrade_from_release13(c, d, memory);
    });
    EXPECT_EQ(exit_code, 1);
    const std::string message = " Can't open " + GetParam().file + ". You must be in the ORVA Data directory.";
    EXPECT_EQ(message_, test::screen_of({message})[0]);
    EXPECT_EQ(data_files(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Upgrade13WriteFault,
                         ::testing::Values(WriteFault{1, Fault::short_write, "QKITEM.DAT"},
                                           WriteFault{2, Fault::disk_full, "QKCL.DAT"}),
                         [](const auto& info) { return row_name(info.param); });

}  // namespace
}  // namespace qk
