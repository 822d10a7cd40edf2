#include "platform/work_folder.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

TEST(WorkFolder, RelativeNamesLieInTheFolder) {
    const WorkFolder folder("/data/QK");
    EXPECT_EQ(folder.file("QKCU.DAT"), "/data/QK/QKCU.DAT");
    EXPECT_EQ(folder.file("MKT/QKMKT.CLR"), "/data/QK/MKT/QKMKT.CLR");
    EXPECT_EQ(folder.file("/elsewhere/QKCAL.DAT"), "/elsewhere/QKCAL.DAT");
    EXPECT_EQ(WorkFolder("/").file("QKCFG.BIN"), "/QKCFG.BIN");
}

// Without an absolute folder the process's current directory is the folder:
// names stay as they are.
TEST(WorkFolder, WithoutAnAbsoluteFolderNamesStayAsGiven) {
    EXPECT_EQ(WorkFolder().file("QKCU.DAT"), "QKCU.DAT");
    EXPECT_EQ(WorkFolder(".").file("QKCU.DAT"), "QKCU.DAT");
}

TEST(WorkFolder, AFolderThatCannotBeEnteredChangesNothing) {
    WorkFolder folder("/data/QK");
    EXPECT_FALSE(folder.enter("/nonexistent-folder/DATA"));
    EXPECT_FALSE(folder.enter("NOWHERE"));
    EXPECT_EQ(folder.path(), "/data/QK");
}

}  // namespace
}  // namespace qk
