// Colour files as the colour program reads and writes them.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "huepick/colour_file.h"
#include "tests/support/case_name.h"
#include "tests/ui/ui_rig.h"

namespace {

using namespace qk::huepick;
using qk::test::TempDir;
using qk::test::UiRig;
using qk::ui::ColorSet;

// The first line is the number of slots. Each line after it holds one slot, text colour first and
// box colour second, both in decimal.
const std::string default_file =
    "10\r\n30 112\r\n112 112\r\n7 124\r\n112 0\r\n27 0\r\n26 0\r\n0 0\r\n0 0\r\n0 0\r\n11 0\r\n";

TEST(ColourFileText, IsTenSlotLinesWithCarriageReturns) {
    EXPECT_EQ(colour_file_text(ColorSet{}), default_file);
    ColorSet c;
    // 0x1C is written as 28. Slot 0 is the first line after the count and slot 9 is the last line
    // of the file, so the two changes show at opposite ends.
    c.text_colors[0] = 0x1C;
    c.box_colors[9] = 255;
    const std::string text = colour_file_text(c);
    EXPECT_EQ(text.substr(0, 12), "10\r\n28 112\r\n");
    // Only the box half of slot 9 was changed, so its text colour is still the default 11.
    EXPECT_EQ(text.substr(text.size() - 8), "11 255\r\n");
}

struct ReadCase {
    std::string name;
    std::string content;
    // The slot lines a reader should end up with, starting from a set whose
    // every slot is 0x11 (so untouched slots show).
    std::string expected;
};

class ReadColourFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadColourFile, TakesTheGoodLinesAndStopsAtTheFirstBadOne) {
    TempDir dir;
    const std::string path = dir / "TEST.clr";
    qk::test::write_file(path, GetParam().content);
    UiRig rig("", qk::ui::Flavor::colour_program);
    // 0x11 is 17 in decimal, so a slot the reader leaves alone comes out as "17 17".
    rig.d().colors.text_colors.fill(0x11);
    rig.d().colors.box_colors.fill(0x11);
    int error = -1;
    // Bad content is no failure: once the file can be opened the result is true, even if not a
    // single slot was taken.
    EXPECT_TRUE(read_colour_file(rig.d(), path, error));
    // Writing the set out again lets one comparison cover all twenty values.
    EXPECT_EQ(colour_file_text(rig.d().colors), "10\r\n" + GetParam().expected);
}

// Nine and eight untouched slots. The cases put the lines they expect in front of these so that
// the total is ten.
const std::string rest9 = "17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n";
const std::string rest8 = "17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n17 17\r\n";

// Reading ends at the first bad line, even if good ones follow: in "30 112", "300 1", "40 40" slot
// 0 is taken, 300 does not fit in a byte, and the 40s are never used. A line is taken whole or not
// at all, so "23" alone changes nothing. The count limits the lines read and is itself limited to
// ten, which also keeps 2147483647 from running past the slots.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadColourFile,
    ::testing::Values(
        ReadCase{"written_by_the_program", default_file,
                 "30 112\r\n112 112\r\n7 124\r\n112 0\r\n27 0\r\n26 0\r\n0 0\r\n0 0\r\n0 0\r\n11 0\r\n"},
        ReadCase{"line_feeds_only", "2\n23 112\n48 7\n", "23 112\r\n48 7\r\n" + rest8},
        ReadCase{"a_short_file_changes_the_slots_it_lists", "10\n30 112\n", "30 112\r\n" + rest9},
        ReadCase{"a_count_of_one_reads_one_line", "1\n30 112\n40 40\n", "30 112\r\n" + rest9},
        ReadCase{"a_value_above_255_stops", "10\n30 112\n300 1\n40 40\n", "30 112\r\n" + rest9},
        ReadCase{"a_negative_value_stops", "10\n-1 112\n40 40\n", rest9 + "17 17\r\n"},
        ReadCase{"a_word_stops", "10\n23 112\nblue on green\n40 40\n", "23 112\r\n" + rest9},
        ReadCase{"a_third_number_stops", "10\n23 112\n40 40 40\n", "23 112\r\n" + rest9},
        ReadCase{"one_number_stops", "10\n23\n", rest9 + "17 17\r\n"},
        ReadCase{"a_bad_count_reads_nothing", "ten\n23 112\n", rest9 + "17 17\r\n"},
        ReadCase{"a_negative_count_reads_nothing", "-3\n23 112\n", rest9 + "17 17\r\n"},
        ReadCase{"an_empty_file_reads_nothing", "", rest9 + "17 17\r\n"},
        ReadCase{"no_more_than_ten_slots",
                 "12\n1 1\n2 2\n3 3\n4 4\n5 5\n6 6\n7 7\n8 8\n9 9\n10 10\n11 11\n12 12\n",
                 "1 1\r\n2 2\r\n3 3\r\n4 4\r\n5 5\r\n6 6\r\n7 7\r\n8 8\r\n9 9\r\n10 10\r\n"},
        ReadCase{"a_huge_count_is_ten", "2147483647\n1 1\n2 2\n", "1 1\r\n2 2\r\n" + rest8}),
    [](const auto& info) { return qk::test::case_name(info.param.name); });

TEST(ReadColourFile, AMissingFileKeepsTheColoursAndSaysWhy) {
    TempDir dir;
    UiRig rig("", qk::ui::Flavor::colour_program);
    // A value that is not the default shows that a failed read neither changes the colours nor
    // resets them.
    rig.d().colors.text_colors[0] = 0x42;
    int error = 0;
    EXPECT_FALSE(read_colour_file(rig.d(), dir / "NONE.clr", error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(rig.d().colors.text_colors[0], 0x42);
}

TEST(ReadColourFile, FindsTheFileWhateverTheCaseOfItsName) {
    TempDir dir;
    // The file has an upper-case extension and is asked for with a lower-case one, which matters
    // on a file system that tells them apart.
    qk::test::write_file(dir / "QKMKT.CLR", "1\n23 112\n");
    UiRig rig("", qk::ui::Flavor::colour_program);
    int error = 0;
    EXPECT_TRUE(read_colour_file(rig.d(), dir / "QKMKT.clr", error));
    EXPECT_EQ(rig.d().colors.text_colors[0], 23);
}

TEST(WriteColourFile, ReplacesTheFileUnderTheNameItHas) {
    TempDir dir;
    qk::test::write_file(dir / "QKMKT.CLR", "1\n23 112\n");
    int error = 0;
    ASSERT_TRUE(write_colour_file(ColorSet{}, dir / "QKMKT.clr", error));
    // Read back under the old upper-case name: the new content has to land in the existing file.
    EXPECT_EQ(qk::test::read_file(dir / "QKMKT.CLR"), default_file);
    int files = 0;
    // A writer that used the name exactly as given would leave two files here on a case-sensitive
    // file system.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "no second file with the other case";
}

TEST(WriteColourFile, FailsWithTheReasonWhenTheFolderIsMissing) {
    TempDir dir;
    int error = 0;
    // Folders are not created on the way, so the caller gets the system's own error code.
    EXPECT_FALSE(write_colour_file(ColorSet{}, dir / "NOFOLDER/QKMKT.clr", error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
