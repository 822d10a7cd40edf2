// The "UD" launch mode on a disk that cannot take the new free-record list
// (a file-size limit stands for the full disk): the old list stays whole,
// the failure is told, and no version line reports the rebuild as done.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/free_list.h"
#include "records/sales_order.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

TEST(UpdateRunFaults, AListThatCannotBeWrittenLeavesTheOldOneAndSaysSo) {
    test::TempDir dir;
    suite::Installation install(dir.path());
    install.company_name("ACME TOOLS").calendar({1996, 1}, {1996, 12}).write();
    // 20000 free line records: the new list is 80 KB, past the 64 KB the
    // run may write to a file.
    test::write_file(install.data_file("QKSOLN.DAT"), std::string(20001 * SalesOrderLine::size, '\0'));
    const std::string old_list(reinterpret_cast<const char*>(FreeRecordEntry::reserved().bytes().data()),
                               FreeRecordEntry::size);
    test::write_file(install.data_file("QKSLNPTR.DAT"), old_list);

    test::RunOptions options;
    options.directory = dir.path();
    options.env = {{"QK_TODAY", "1996-03-15"}};
    options.file_size_limit = 64 * 1024;
    const test::RunResult r = test::run_script("qkmkt", {"1", "0", "UD"}, " ", options);
    EXPECT_EQ(test::read_file(install.data_file("QKSLNPTR.DAT")), old_list);
    EXPECT_NE(r.trace.first_with("CAN'T WRITE QKSLNPTR.DAT - RECORD NOT SAVED"), nullptr) << r.stderr_text;
    for (const test::Snapshot& s : r.trace.snapshots) EXPECT_FALSE(s.contains("Marketing Module Version"));
    // No temporary file is left beside the list.
    for (const auto& entry : std::filesystem::directory_iterator(install.data_file("")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace qk
