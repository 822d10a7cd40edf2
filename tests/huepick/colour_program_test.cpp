// The colour selection program run with key scripts: its screens, the
// preview of colours, the file in named and free mode, and its exit codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/huepick/golden_screen.h"
#include "tests/huepick/huepick_rig.h"

namespace {

using qk::test::HuepickRig;
using qk::test::Snapshot;

const std::string default_file =
    "10\r\n30 112\r\n112 112\r\n7 124\r\n112 0\r\n27 0\r\n26 0\r\n0 0\r\n0 0\r\n0 0\r\n11 0\r\n";

// The default file with one slot line replaced (slot 0-9).
std::string default_file_with(int slot, const std::string& line) {
    std::string text = default_file;
    // Steps over the count line, so slot 0 starts at the first pair of colours.
    std::size_t at = text.find("\r\n") + 2;
    for (int i = 0; i < slot; ++i) at = text.find("\r\n", at) + 2;
    const std::size_t end = text.find("\r\n", at);
    // The line end is left in place: for slot 0 the six characters "30 112" are replaced and the
    // \r\n after them stays.
    return text.replace(at, end - at, line);
}

std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

// The snapshot taken before key k (1-based) was read.
const Snapshot& before_key(const HuepickRig& rig, int k) {
    // A snapshot records how many keys had been read when it was taken, so the screen that waits
    // for key k carries k - 1.
    for (const Snapshot& s : rig.trace().snapshots)
        if (s.keys == k - 1) return s;
    // Reached when the script ended earlier than the test expected.
    throw std::runtime_error("no snapshot before key " + std::to_string(k));
}

TEST(ColourProgramScreens, MainMenuOverTheSample) {
    HuepickRig rig;
    ASSERT_EQ(rig.run({"QKMKT"}, "E"), 0);
    qk::test::expect_golden_screen(qk::test::huepick_golden_dir(), "main_menu.txt", before_key(rig, 1));
}

TEST(ColourProgramScreens, TextAndBackgroundLists) {
    HuepickRig rig;
    // 1 opens the text colour list, the first N moves on to the background list, the second N
    // returns to the menu, and E ends.
    ASSERT_EQ(rig.run({"QKMKT"}, "1NNE"), 0);
    qk::test::expect_golden_screen(qk::test::huepick_golden_dir(), "text_colour_list.txt", before_key(rig, 2));
    qk::test::expect_golden_screen(qk::test::huepick_golden_dir(), "background_list.txt", before_key(rig, 3));
}

TEST(ColourProgramScreens, FileNameQuestion) {
    HuepickRig rig;
    // Started without a name, the program asks for one on S. An E typed as the name cancels the
    // question, and the last E leaves the menu.
    ASSERT_EQ(rig.run({}, "SE<Enter>E"), 0);
    qk::test::expect_golden_screen(qk::test::huepick_golden_dir(), "file_name_question.txt", before_key(rig, 2));
}

TEST(ColourProgramNamed, ExitAtOnceWritesTheDefaults) {
    HuepickRig rig;
    EXPECT_EQ(rig.run({"QKMKT"}, "E"), 0);
    // No colour was touched, yet in named mode E still creates the file with all ten slots.
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file);
    EXPECT_EQ(rig.trace().events.back(), "END 0");
}

TEST(ColourProgramNamed, HighlightingRedShowsItAtOnceAndNoChangeKeepsIt) {
    HuepickRig rig;
    // Down seven times from "No change" reaches "Red".
    ASSERT_EQ(rig.run({"QKMKT"}, "1" + repeat("<Down>", 7) + "NNE"), 0);
    const Snapshot& on_cyan = before_key(rig, 8);
    // In an attribute the high digit is the background and the low digit the text colour. The
    // default 30 is 0x1E, so 0x1B changes only the text.
    EXPECT_EQ(on_cyan.attribute(20, 3), 0x1B);
    const Snapshot& on_red = before_key(rig, 9);
    EXPECT_EQ(on_red.text(14, 15, 3), "Red");
    EXPECT_EQ(on_red.attribute(14, 15), 0x07) << "highlighted";
    EXPECT_EQ(on_red.attribute(20, 3), 0x1C) << "the sample's main text previews red";
    EXPECT_EQ(on_red.attribute(62, 3), 0x1E) << "the rest of the screen keeps its colour until redrawn";
    const Snapshot& background = before_key(rig, 10);
    EXPECT_TRUE(background.contains("BACKGND COLOR"));
    EXPECT_EQ(background.attribute(1, 12), 0x1C) << "cleared in the new main text colour";
    // The N pressed in the list keeps the previewed red, so slot 0 holds 0x1C, which is 28,
    // instead of 30.
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(0, "28 112"));
}

TEST(ColourProgramNamed, ALetterAppliesItsColourAndKeepsTheListOpen) {
    HuepickRig rig;
    // R and W are both typed into the same list. The later one wins, and 0x1F is written as 31.
    ASSERT_EQ(rig.run({"QKMKT"}, "1RWNNE"), 0);
    const Snapshot& after_red = before_key(rig, 3);
    EXPECT_TRUE(after_red.contains("TEXT COLOR"));
    EXPECT_EQ(after_red.attribute(14, 15), 0x07) << "Red highlighted";
    EXPECT_EQ(after_red.attribute(20, 3), 0x1C);
    EXPECT_EQ(before_key(rig, 4).attribute(20, 3), 0x1F) << "then White";
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(0, "31 112"));
}

TEST(ColourProgramNamed, BlueBackgroundOnTheInputBox) {
    HuepickRig rig;
    // " Blue" begins with a space: the space bar chooses it.
    ASSERT_EQ(rig.run({"QKMKT"}, "8N NE"), 0);
    const Snapshot& previewed = before_key(rig, 4);
    // The box default 112 is 0x70. Putting blue in the background and keeping the text digit gives
    // 0x10, the 16 written below.
    EXPECT_EQ(previewed.attribute(45, 5), 0x10) << "the INPUT sample's frame";
    EXPECT_EQ(previewed.attribute(48, 6), 0x70) << "its text keeps the input text colour";
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(0, "30 16"));
}

TEST(ColourProgramNamed, BoxTitleTakesAForegroundAndIgnoresBackgrounds) {
    HuepickRig rig;
    // R sets the title's colour and C in the background list is ignored, so only the text half of
    // slot 9 changes, from 11 to 12.
    ASSERT_EQ(rig.run({"QKMKT"}, "7RNCNE"), 0);
    EXPECT_EQ(before_key(rig, 3).attribute(54, 5), 0x7C) << "the INPUT title in red on the frame's grey";
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(9, "12 0"));
}

TEST(ColourProgramNamed, EnterChoosesTheHighlightedColours) {
    HuepickRig rig;
    ASSERT_EQ(rig.run({"QKMKT"}, "1<Down><Down><Enter><Down><Down><Down><Down><Enter>E"), 0);
    // Light grey text on cyan.
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(0, "55 112"));
    // Key 4 was the Enter that chose the text colour, so key 5 is read in the background list.
    EXPECT_EQ(before_key(rig, 5).shape, 0) << "the cursor is hidden in the lists";
}

TEST(ColourProgramNamed, StartsFromTheFileAndDefaultColorsGoesBackToTheBuiltInOnes) {
    HuepickRig rig;
    // The file lists two slots only, and 23 is 0x17. The other slots keep their built-in values.
    qk::test::write_file(rig.file("QKMKT.clr"), "2\r\n23 112\r\n48 112\r\n");
    // Snap records the screen without using up a key, so D is still key 1 and the screen before
    // key 2 shows the effect of D.
    ASSERT_EQ(rig.run({"QKMKT"}, "<Snap>DE"), 0);
    EXPECT_EQ(rig.trace().snapshots[0].attribute(20, 3), 0x17) << "the file's main text";
    EXPECT_EQ(before_key(rig, 2).attribute(20, 3), 0x1E);
    // The whole default set replaces the short file when E ends the program.
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file);
}

TEST(ColourProgramNamed, LoadColorsReadsTheFileAgainAndSaveColorsWritesNothing) {
    HuepickRig rig;
    qk::test::write_file(rig.file("QKMKT.CLR"), "1\n23 112\n");
    // Keys 5 and 6 are S and L. If S had written the file, L would bring back red and not the 0x17
    // from the original content.
    ASSERT_EQ(rig.run({"QKMKT"}, "1RNNSL<CtrlEnd>"), 1);
    EXPECT_EQ(before_key(rig, 6).attribute(20, 3), 0x1C) << "red, not saved by Save colors";
    EXPECT_EQ(before_key(rig, 7).attribute(20, 3), 0x17) << "the file read again";
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.CLR")), "1\n23 112\n") << "Ctrl-End writes nothing";
}

TEST(ColourProgramNamed, LoadingAMissingFileSaysWhyAndWaits) {
    HuepickRig rig;
    // The red chosen first gives the failed load something to lose. The x only answers the message
    // and is not taken as a menu choice.
    ASSERT_EQ(rig.run({"QKMKT"}, "1RNNLxE"), 0);
    const Snapshot& told = before_key(rig, 6);
    // The message has 36 characters, and 44 blanks fill the rest of the 80 columns.
    EXPECT_EQ(told.row(2), "QKMKT.clr: No such file or directory" + std::string(44, ' '));
    EXPECT_EQ(told.text(26, 25, 28), "  PRESS ANY KEY TO CONTINUE ");
    EXPECT_EQ(told.row(10), std::string(80, ' ')) << "on a cleared screen";
    EXPECT_EQ(before_key(rig, 7).attribute(20, 3), 0x1C) << "the colours stay";
    EXPECT_EQ(qk::test::read_file(rig.file("QKMKT.clr")), default_file_with(0, "28 112"));
}

TEST(ColourProgramNamed, CtrlEndEndsWithExitCodeOneAndWritesNothing) {
    // Ctrl-End is tried inside an open list, at the menu and after other keys, because each place
    // that reads a key has to honour it.
    for (const std::string keys : {"1R<CtrlEnd>", "<CtrlEnd>", "S<CtrlEnd>", "1RNN L<CtrlEnd>"}) {
        // A new rig for each script, so that a file from one run cannot hide or cause a result in
        // the next.
        HuepickRig rig;
        EXPECT_EQ(rig.run({"QKMKT"}, keys), 1) << keys;
        EXPECT_FALSE(rig.exists("QKMKT.clr")) << keys;
        EXPECT_EQ(rig.trace().events.back(), "END 1") << keys;
    }
}

TEST(ColourProgramNamed, AFileThatCannotBeWrittenKeepsTheUserInTheProgram) {
    HuepickRig rig;
    // A folder with the file's name makes the write fail whatever rights the user running the
    // tests has.
    std::filesystem::create_directory(rig.file("QKMKT.clr"));
    // E is key 5 and fails, x answers the message, and the program is back at its menu. Ctrl-End
    // is then the way out that needs no write, hence exit code 1.
    ASSERT_EQ(rig.run({"QKMKT"}, "1RNNEx<CtrlEnd>"), 1);
    const Snapshot& told = before_key(rig, 6);
    EXPECT_TRUE(told.contains("QKMKT.clr: ")) << "the error is reported";
    const Snapshot& again = before_key(rig, 7);
    EXPECT_TRUE(again.contains("MAIN MENU"));
    EXPECT_EQ(again.attribute(20, 3), 0x1C) << "nothing chosen is lost";
    EXPECT_TRUE(std::filesystem::is_directory(rig.file("QKMKT.clr")));
}

TEST(ColourProgramFree, SavesAndLoadsByNameAndExitWritesNothing) {
    HuepickRig rig;
    // D restores the defaults between saving and loading, so the red seen at the end can come only
    // from blue.clr.
    ASSERT_EQ(rig.run({}, "1RNN" "Sblue<Enter>" "D" "Lnone<Enter>blue<Enter>" "E"), 0);
    EXPECT_EQ(qk::test::read_file(rig.file("blue.clr")), default_file_with(0, "28 112"));
    // "none" cannot be read: the question comes again, empty.
    const Snapshot& asked_again = before_key(rig, 18);
    EXPECT_EQ(asked_again.text(4, 22, 32), "  File Name? (E=Exit) <        >");
    EXPECT_EQ(rig.trace().snapshots.back().attribute(20, 3), 0x1C) << "loaded";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(rig.file(""))) ++files;
    // Neither the failed name nor E without a program name leaves a file behind.
    EXPECT_EQ(files, 1) << "only blue.clr";
}

TEST(ColourProgramFree, TheNameFieldRingsWhenFullAndEscKeepsWhatWasTyped) {
    HuepickRig rig;
    // Eight letters fill the field, so Z is refused with the bell. Esc then ends the question with
    // the eight letters as the name, and the file is saved.
    ASSERT_EQ(rig.run({}, "SabcdefghZ<Esc>E"), 0);
    EXPECT_EQ(rig.trace().count_events("BEEP 800 200"), 1) << "the bell, not the module's beep";
    EXPECT_EQ(rig.trace().count_events("BEEP 500"), 0);
    EXPECT_TRUE(rig.exists("abcdefgh.clr")) << "letters keep their case";
}

TEST(ColourProgramFree, ETypedCancelsAndAnEmptyNameAsksAgain) {
    HuepickRig rig;
    // Enter on an empty field asks again, so key 3 meets the same question. A lower-case e cancels
    // as well as E does, and Bksp in the empty field does no harm to the E typed after it.
    ASSERT_EQ(rig.run({}, "S<Enter>e<Enter>L<Bksp>E<Enter>E"), 0);
    const Snapshot& again = before_key(rig, 3);
    EXPECT_EQ(again.text(4, 22, 32), "  File Name? (E=Exit) <        >");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(rig.file(""))) ++files;
    EXPECT_EQ(files, 0);
}

}  // namespace
