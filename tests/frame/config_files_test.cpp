/*
 * Loads and saves the module's configuration, security and accounting records on files in a rig's
 * own directory, then compares the records, the file bytes and the messages shown. The tests first
 * write a file with known bytes, load it into the module, change a few fields and save, so that a
 * stray write shows as a differing byte. Offsets are written out as numbers because they are the
 * file layout that the records must keep. The failing cases differ on purpose: a missing
 * configuration makes the load return false, a missing security file leaves the module, and a
 * missing accounting file only gives a message and a zero record. A rig built with " " has a key
 * ready to answer such a message.
 */
#include "frame/config_files.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "platform/file_faults.h"
#include "platform/leave.h"
#include "tests/frame/frame_rig.h"
#include "tests/support/case_name.h"

namespace qk {
namespace {

using test::FrameRig;

// Neighbouring bytes differ and no value repeats within 256 bytes, because 37 is odd. Byte 6 is
// 233 and byte 7 is 14 (270 less 256), so a field written one place off changes the comparison.
std::string pattern_bytes(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

TEST(ConfigFiles, RoundTripKeepsEveryByteTheModuleDidNotChange) {
    FrameRig rig;
    std::string original = pattern_bytes(ConfigRecord::size);
    test::write_file(rig.path("QKCFG.BIN"), original);

    ASSERT_TRUE(load_config(rig.m()));
    EXPECT_EQ(rig.m().display.company_name, rig.m().config.company_name());
    rig.m().config.set_item_sort_stale(1);
    rig.m().config.set_items_added(1);
    rig.m().config.set_last_commission_close("03/15/96");
    ASSERT_TRUE(save_config(rig.m()));

    std::string saved = test::read_file(rig.path("QKCFG.BIN"));
    ASSERT_EQ(saved.size(), ConfigRecord::size);
    for (std::size_t i = 0; i < ConfigRecord::size; ++i) {
        // The three setters above own these eleven bytes: 130 to 138 hold the closing date with
        // its ending zero, 139 the sort flag and 140 the flag for added items.
        bool changed = (i >= 130 && i < 141);
        if (!changed) {
            EXPECT_EQ(saved[i], original[i]) << "byte " << i;
        }
    }
    // The length of 9 is given so that the ending zero belongs to the compared text; without it
    // the string would stop after eight characters.
    EXPECT_EQ(saved.substr(130, 9), std::string("03/15/96\0", 9));
    EXPECT_EQ(static_cast<unsigned char>(saved[139]), 1);
    EXPECT_EQ(static_cast<unsigned char>(saved[140]), 1);
}

TEST(ConfigFiles, FieldsAtTheirOffsets) {
    FrameRig rig;
    std::string bytes(ConfigRecord::size, '\0');
    bytes.replace(0, 5, "ACME\0", 5);
    bytes.replace(18, 3, "C:\\");
    bytes.replace(34, 4, "DATA");
    bytes.replace(50, 3, "MKT");
    // The low byte comes first: 0x2C is 44, and 0x01 counts 256, together 300.
    bytes[77] = 0x2C;
    bytes[78] = 0x01;  // 300
    bytes[91] = 'Y';
    bytes[92] = 3;
    bytes[95] = 7;
    test::write_file(rig.path("QKCFG.BIN"), bytes);
    ASSERT_TRUE(load_config(rig.m()));
    const ConfigRecord& c = rig.m().config;
    EXPECT_EQ(c.company_name(), "ACME");
    EXPECT_EQ(c.maindir(), "C:\\");
    EXPECT_EQ(c.data_dir(), "DATA");
    EXPECT_EQ(c.module_dir(), "MKT");
    EXPECT_EQ(c.inventory_account_no(), 300);
    EXPECT_EQ(c.memory_report(), 'Y');
    EXPECT_EQ(c.security_user(), 3);
    EXPECT_EQ(c.so_lead_time(), 7);
}

TEST(ConfigFiles, ShortFileGivesWhatItHoldsAndZeroForTheRest) {
    FrameRig rig;
    rig.m().config.bytes().fill(0xEE);  // nothing of an earlier record may show through
    // Eight letters, a zero and DIR make 12 bytes, so the file ends inside the record and the loop
    // below starts at byte 12.
    test::write_file(rig.path("QKCFG.BIN"), std::string("SHORT CO\0DIR", 12));
    ASSERT_TRUE(load_config(rig.m()));
    EXPECT_EQ(rig.m().config.company_name(), "SHORT CO");
    for (std::size_t i = 12; i < ConfigRecord::size; ++i) EXPECT_EQ(rig.m().config.bytes()[i], 0) << "byte " << i;
    // Written back whole.
    ASSERT_TRUE(save_config(rig.m()));
    EXPECT_EQ(test::read_file(rig.path("QKCFG.BIN")).size(), ConfigRecord::size);
}

// Another clerk's run wrote the configuration while this run was open: its
// changes stay, and this run's go over them.
TEST(ConfigFiles, SavingKeepsWhatAnotherRunWroteSinceTheFileWasRead) {
    FrameRig rig;
    std::string original = pattern_bytes(ConfigRecord::size);
    test::write_file(rig.path("QKCFG.BIN"), original);
    ASSERT_TRUE(load_config(rig.m()));

    // Stands for a record saved by the other run after this one had loaded its own. The module
    // still holds the old date bytes in memory, so writing its whole record back would undo the
    // new closing.
    std::string theirs = original;
    theirs.replace(130, 9, std::string("12/31/96\0", 9));  // their commission closing
    test::write_file(rig.path("QKCFG.BIN"), theirs);

    rig.m().config.set_item_sort_stale(1);  // this run added an item
    ASSERT_TRUE(save_config(rig.m()));
    std::string expected = theirs;
    // Only the sort flag differs from the other run's file, as it is the one byte this run changed
    // since loading.
    expected[139] = 1;
    EXPECT_EQ(test::read_file(rig.path("QKCFG.BIN")), expected);
}

struct ReadOnlyCase {
    const char* name;
    bool by_permission;  // the file's mode 0444; otherwise the read-only seam
};

class ReadOnlyConfiguration : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    // The armed fault outlives a test. A failed ASSERT returns before the disarm in the test body,
    // and without this the next test would still find its files read-only.
    void TearDown() override { file_faults::disarm(); }
};

TEST_P(ReadOnlyConfiguration, IsNotReplaced) {
    FrameRig rig;
    std::string original = pattern_bytes(ConfigRecord::size);
    test::write_file(rig.path("QKCFG.BIN"), original);
    ASSERT_TRUE(load_config(rig.m()));
    rig.m().config.set_item_sort_stale(1);
    if (GetParam().by_permission)
        ASSERT_EQ(::chmod(rig.path("QKCFG.BIN").c_str(), 0444), 0);
    else
        file_faults::arm({.read_only_files = true});
    // Taken after the mode is changed, so that the later comparison expects 0444 in that case and
    // not the mode the file was created with.
    struct stat before {};
    ASSERT_EQ(::stat(rig.path("QKCFG.BIN").c_str(), &before), 0);
    EXPECT_FALSE(save_config(rig.m()));
    file_faults::disarm();
    struct stat after {};
    ASSERT_EQ(::stat(rig.path("QKCFG.BIN").c_str(), &after), 0);
    // The same inode shows that no new file was put in place under the name. Equal contents alone
    // would not tell, since a replacement could carry the same bytes.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(test::read_file(rig.path("QKCFG.BIN")), original);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyConfiguration,
                         ::testing::Values(ReadOnlyCase{"mode_0444", true}, ReadOnlyCase{"no_write_access", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFiles, MissingFileIsReportedAndNotLoaded) {
    FrameRig rig(" ");
    EXPECT_FALSE(load_config(rig.m()));
    EXPECT_FALSE(rig.m().config_loaded);
    config_missing_message(rig.m());
    EXPECT_TRUE(rig.shown(" Cannot find configuration file 'QKCFG.BIN'."));
    EXPECT_TRUE(rig.shown(" as entered in 'QKINST.EXE' or the 'maindir' must be included in 'PATH',"));
}

// The file is written in lower case and loaded under its usual name, so on a file system that
// tells cases apart a plain open would miss it.
TEST(ConfigFiles, NameIsFoundWhateverItsCase) {
    FrameRig rig;
    test::write_file(rig.path("qkcfg.bin"), std::string("LOWER\0", 6));
    ASSERT_TRUE(load_config(rig.m()));
    EXPECT_EQ(rig.m().config.company_name(), "LOWER");
}

// QKSECU.DAT with three marked bytes around option 60 of user 3.
std::string security_file(int users, std::uint8_t at_494) {
    // A record is 134 bytes, so user 3 starts at 402; the flags begin 32 bytes in, which puts
    // option 60 at 402 + 32 + 60 = 494. At least four records are needed for the bytes set below
    // to exist.
    std::string bytes(static_cast<std::size_t>(users) * SecurityRecord::size, '\0');
    bytes[493] = 1;  // option 59 of user 3
    bytes[494] = static_cast<char>(at_494);
    bytes[495] = 1;  // option 61 of user 3
    return bytes;
}

struct SecurityCase {
    std::uint8_t byte_494;
    bool option_60_allowed;
};

class SecurityOption60 : public ::testing::TestWithParam<SecurityCase> {};

// The neighbours 59 and 61 are allowed and 62 is not, so an offset wrong by one gives a different
// answer when byte 494 is 0. The rows with 1 and 0xFF show that a flag need not be exactly 1.
TEST_P(SecurityOption60, ComesFromByte494OfTheFile) {
    FrameRig rig;
    test::write_file(rig.path("QKSECU.DAT"), security_file(5, GetParam().byte_494));
    load_security(rig.m(), 3);
    EXPECT_EQ(rig.m().security.option_allowed(60), GetParam().option_60_allowed);
    EXPECT_TRUE(rig.m().security.option_allowed(59));
    EXPECT_TRUE(rig.m().security.option_allowed(61));
    EXPECT_FALSE(rig.m().security.option_allowed(62));
    // Record 3 starts at byte 402: its flags are bytes 434-533.
    EXPECT_EQ(rig.m().security.bytes()[92], GetParam().byte_494);
}

INSTANTIATE_TEST_SUITE_P(Flags, SecurityOption60,
                         ::testing::Values(SecurityCase{0, false}, SecurityCase{1, true}, SecurityCase{0xFF, true}),
                         [](const auto& info) { return "byte_" + std::to_string(info.param.byte_494); });

// No security file is written here, so the load must settle user 0 before it tries to open one.
TEST(Security, UserZeroAllowsEverythingWithoutTheFile) {
    FrameRig rig;
    load_security(rig.m(), 0);
    for (int option = 0; option < SecurityRecord::option_count; ++option)
        EXPECT_TRUE(rig.m().security.option_allowed(option)) << option;
}

TEST(Security, MissingFileWithAUserLeavesThroughCantOpen) {
    FrameRig rig(" ");
    EXPECT_THROW(load_security(rig.m(), 2), LeaveModule);
    EXPECT_TRUE(rig.shown("Can't open QKSECU.DAT"));
}

struct PastEndCase {
    int user;
    std::size_t file_size;
};

class SecurityUserPastTheEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(SecurityUserPastTheEnd, AllowsNothingAndSaysSo) {
    FrameRig rig(" ");
    // Filled with ones, so that a record read from a wrong place or only in part would allow
    // options. With user 1 and 174 bytes, the eight flags at 166 to 173 are there, yet none of
    // them may count.
    test::write_file(rig.path("QKSECU.DAT"), std::string(GetParam().file_size, '\x01'));
    load_security(rig.m(), GetParam().user);
    for (int option = 0; option < SecurityRecord::option_count; ++option)
        EXPECT_FALSE(rig.m().security.option_allowed(option)) << option;
    EXPECT_TRUE(rig.shown("is not in the security file 'QKSECU.DAT'."));
}

// User 3 needs the bytes 402 to 535. The first row ends right before them and the second lacks
// only the last one, so a record counts only when it is whole.
INSTANTIATE_TEST_SUITE_P(Users, SecurityUserPastTheEnd,
                         ::testing::Values(PastEndCase{3, 3 * SecurityRecord::size},      // the file ends before user 3
                                           PastEndCase{3, 4 * SecurityRecord::size - 1},  // user 3 cut short
                                           PastEndCase{127, 10 * SecurityRecord::size},
                                           PastEndCase{-5, 10 * SecurityRecord::size},  // byte 251
                                           PastEndCase{1, 0},                           // an empty file
                                           PastEndCase{1, SecurityRecord::size + 40}),  // cut in user 1
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // user number, which can be -5, goes through case_name.
                             return "user_" + test::case_name(info.param.user) + "_file_" +
                                    std::to_string(info.param.file_size) + "_bytes";
                         });

TEST(AccountingConfig, RoundTripKeepsTheOtherBytes) {
    FrameRig rig;
    std::string original = pattern_bytes(AccountingConfigRecord::size);
    original[7] = 'Y';
    // The low byte comes first: 0x39 is 57 and 0x30 counts 48 times 256, together 12345. The next
    // number, 12346, changes only byte 29 to 0x3A, which is why the expected file differs in that
    // single byte.
    original[29] = 0x39;
    original[30] = 0x30;  // 12345
    test::write_file(rig.path("QKACCFG.DAT"), original);
    load_accounting_config(rig.m());
    EXPECT_EQ(rig.m().accounting.open_invoices(), 'Y');
    EXPECT_EQ(rig.m().accounting.next_invoice_no(), 12345);
    rig.m().accounting.set_next_invoice_no(12346);
    save_accounting_config(rig.m());
    std::string saved = test::read_file(rig.path("QKACCFG.DAT"));
    std::string expected = original;
    expected[29] = 0x3A;
    EXPECT_EQ(saved, expected);
}

TEST(AccountingConfig, MissingFileIsToldAndTheRecordStaysZero) {
    FrameRig rig(" ");
    // The record is filled beforehand so that the zeros found afterwards must come from the load
    // and not from a record that was never touched.
    rig.m().accounting.bytes().fill(0x55);
    load_accounting_config(rig.m());
    EXPECT_EQ(rig.m().accounting, AccountingConfigRecord{});
    EXPECT_TRUE(rig.shown("ACCOUNTING CONFIGURATION FILE"));
    EXPECT_TRUE(rig.shown("   Cannot find Accounting Configuration file 'QKACCFG.DAT'."));
    EXPECT_TRUE(rig.shown("   Go to the Accounting Module \"UTILITES/Acct. Configuration\" MENU and re-enter."));
}

}  // namespace
}  // namespace qk
