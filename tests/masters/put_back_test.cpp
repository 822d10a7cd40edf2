// A record write that fails may have been cut short, leaving the record
// half new, half old: the old record is put back, and when that fails too
// the refusal names the record left damaged.
#include <gtest/gtest.h>

#include <string>

#include "masters/master_access.h"
#include "platform/file_faults.h"
#include "tests/masters/master_files_rig.h"

namespace qk {
namespace {

using file_faults::Fault;

class PutBack : public test::MasterFilesTest {
protected:
    void TearDown() override { file_faults::disarm(); }

    // Customer 15 (record 1) with a new name, written with the plan armed.
    Written change_customer(std::uint64_t failing_writes) {
        CustomerRecord changed = test::rig_customer(15, 0);
        changed.set_bill_to_name1("A NEW NAME");
        // The first write fails, short; so do the next failing_writes - 1.
        file_faults::arm({.fail_write = 1, .write_fault = Fault::short_write, .failing_writes = failing_writes});
        const Written written = store_master_record(rig_.m(), 1, changed);
        file_faults::disarm();
        return written;
    }
};

TEST_F(PutBack, AChangeCutShortLeavesTheRecordAsItWas) {
    const std::string before = test::read_file(rig_.path("QKCU.DAT"));
    const Written written = change_customer(1);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.refusal, "CAN'T WRITE QKCU.DAT - RECORD NOT SAVED");
    EXPECT_EQ(test::read_file(rig_.path("QKCU.DAT")), before);
}

TEST_F(PutBack, ARecordThatCannotBePutBackIsToldAsLeftDamaged) {
    const Written written = change_customer(2);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.refusal, "CAN'T WRITE QKCU.DAT - RECORD 1 IS LEFT DAMAGED");
}

TEST_F(PutBack, ARecordAddedAtTheEndIsCutOffAgain) {
    const std::string before = test::read_file(rig_.path("QKCU.DAT"));
    rig_.m().flags.master_no_free_slot[static_cast<int>(MasterKind::customer)] = true;
    file_faults::arm({.fail_write = 1, .write_fault = Fault::short_write});
    const Written written = store_master_record(rig_.m(), 0, test::rig_customer(20, 0));
    file_faults::disarm();
    EXPECT_EQ(written.refusal, "CAN'T WRITE QKCU.DAT - RECORD NOT SAVED");
    EXPECT_EQ(test::read_file(rig_.path("QKCU.DAT")), before);
}

}  // namespace
}  // namespace qk
