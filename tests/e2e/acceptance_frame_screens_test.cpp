// The main menu in colours of its own (every slot different, so each part
// of the bar and the lists shows which slot it is drawn in), on a
// monochrome display, and the memory check screens of a small budget.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using test::RunResult;
using test::Snapshot;

constexpr int main_text = 0x1E, input_text = 0x30, reverse_text = 0x5E, box_title = 0x0C, input_box = 0x4F;

class MenuScreens : public ::testing::Test {
protected:
    MenuScreens() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").module_dir("MKT").calendar_around({2026, 12, 22});
    }

    void write_installation() {
        install_.write();
        test::write_file(install_.main_file("QK.EXE"), "#!/bin/sh\nexit 7\n");
        ::chmod(install_.main_file("QK.EXE").c_str(), 0755);
    }

    void write_colours() {
        // Slot i: text colour, box colour.
        const int text[10] = {main_text, input_text, reverse_text, 0x70, 0x1B, 0x1A, 0, 0, 0, box_title};
        const int box[10] = {input_box, 0x70, 0x7C, 0, 0, 0, 0, 0, 0, 0};
        std::string file = "10\r\n";
        for (int i = 0; i < 10; ++i) file += std::to_string(text[i]) + " " + std::to_string(box[i]) + "\r\n";
        test::write_file(install_.module_path() + "/QKMKT.CLR", file);
    }

    RunResult run(const std::string& script, std::map<std::string, std::string> env = {}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "2026-12-22"}};
        for (const auto& [k, v] : env) options.env[k] = v;
        return test::run_script("qkmkt", {"1", "0", "QK"}, script, options);
    }

    test::TempDir dir_;
    suite::Installation install_;
};

TEST_F(MenuScreens, EveryPartOfTheBarAndTheListsIsInItsOwnSlot) {
    write_installation();
    write_colours();
    RunResult r = run("U<Down><Left>M");
    EXPECT_EQ(r.exit_code, 7);
    ASSERT_GE(r.trace.snapshots.size(), 3u);
    const Snapshot& s = r.trace.snapshots[2];  // UTILITES chosen, its list open, Down pressed

    EXPECT_EQ(s.attribute(1, 1), input_text);
    EXPECT_EQ(s.attribute(80, 1), input_text);
    EXPECT_EQ(s.attribute(1, 10), main_text);
    EXPECT_EQ(s.attribute(10, 25), input_text);  // the help line
    EXPECT_EQ(s.attribute(9, 25), main_text);
    // The first box's top line and left side keep the title line's colour;
    // every other frame is in the input box colour.
    for (int x = 1; x <= 12; ++x) EXPECT_EQ(s.attribute(x, 3), input_text) << x;
    EXPECT_EQ(s.attribute(1, 4), input_text);
    EXPECT_EQ(s.attribute(1, 5), input_box);
    for (int x : {13, 23, 35, 45, 57, 67, 80}) {
        EXPECT_EQ(s.attribute(x, 3), input_box) << x;
        EXPECT_EQ(s.attribute(x, 4), input_box) << x;
        EXPECT_EQ(s.attribute(x, 5), input_box) << x;
    }
    // Headings in input text, the hot letter in the box title foreground on
    // the background around it; the current column in reverse text.
    EXPECT_EQ(s.attribute(2, 4), (input_text & 0xF0) | box_title);
    EXPECT_EQ(s.attribute(3, 4), input_text);
    EXPECT_EQ(s.attribute(58, 4), (reverse_text & 0xF0) | box_title);
    EXPECT_EQ(s.attribute(59, 4), reverse_text);
    EXPECT_EQ(s.text(58, 4, 9), "UTILITES ");

    // The list: frame in the input box colour, rows in input text with hot
    // letters, the lit row in reverse text (Down moved it to the second).
    for (int y = 7; y <= 11; ++y) {
        EXPECT_EQ(s.attribute(58, y), input_box) << y;
        EXPECT_EQ(s.attribute(79, y), input_box) << y;
        EXPECT_EQ(s.attribute(80, y), main_text) << y;
    }
    EXPECT_EQ(s.attribute(60, 7), input_box);
    EXPECT_EQ(s.text(59, 8, 20), "Free Memory         ");
    EXPECT_EQ(s.attribute(59, 8), (input_text & 0xF0) | box_title);
    EXPECT_EQ(s.attribute(60, 8), input_text);
    EXPECT_EQ(s.attribute(78, 8), input_text);  // the padding too
    EXPECT_EQ(s.text(59, 9, 20), "Color Selection     ");
    EXPECT_EQ(s.attribute(59, 9), (reverse_text & 0xF0) | box_title);
    EXPECT_EQ(s.attribute(78, 9), reverse_text);
    EXPECT_EQ(s.attribute(59, 10), (input_text & 0xF0) | box_title);
    EXPECT_EQ(s.shape, 0);
}

TEST_F(MenuScreens, MonochromeDisplayMapsEveryColour) {
    write_installation();
    RunResult r = run("U<Left>M", {{"NO_COLOR", "1"}});
    EXPECT_EQ(r.exit_code, 7);
    ASSERT_GE(r.trace.snapshots.size(), 2u);
    const Snapshot& s = r.trace.snapshots[1];
    EXPECT_TRUE(s.contains("ORVA MARKETING"));
    EXPECT_EQ(s.attribute(1, 10), 0x70);  // main text 0x1E
    EXPECT_EQ(s.attribute(1, 1), 0x70);   // input text 0x70 stays
    EXPECT_EQ(s.attribute(58, 4), 0x0F);  // box title 0x0B on black
    EXPECT_EQ(s.attribute(59, 4), 0x07);  // reverse text 0x07 stays
    EXPECT_EQ(s.attribute(2, 4), 0x70);   // 0x7B: bright on grey
    EXPECT_EQ(s.attribute(59, 8), 0x0F);
    EXPECT_EQ(s.attribute(60, 8), 0x07);
    EXPECT_EQ(s.attribute(59, 9), 0x70);
}

struct MemoryCase {
    const char* name;
    const char* budget;
    bool report;
    std::vector<std::string> shown;  // empty: no memory check screen
};

class MemoryAtStartUp : public MenuScreens, public ::testing::WithParamInterface<MemoryCase> {};

// The start-up check of today against the calendar takes one calendar
// record (107 bytes) of working memory.
TEST_P(MemoryAtStartUp, ShortageAndPercentageScreens) {
    const MemoryCase& c = GetParam();
    install_.memory_report(c.report);
    write_installation();
    RunResult r = run(" M", {{"QK_MEMORY", c.budget}});
    EXPECT_EQ(r.exit_code, 7);
    const Snapshot* check = r.trace.first_with("MEMORY CHECK");
    ASSERT_EQ(check != nullptr, !c.shown.empty());
    if (!check) {
        EXPECT_TRUE(r.trace.snapshots[0].contains("ORVA MARKETING"));
        return;
    }
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        std::string row = c.shown[i];
        row.resize(80, ' ');
        EXPECT_EQ(check->row(static_cast<int>(i) + 3), row) << i;
    }
    EXPECT_TRUE(check->contains("  PRESS ANY KEY TO CONTINUE "));
    EXPECT_EQ(check->attribute(2, 4), main_text);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, MemoryAtStartUp,
    ::testing::Values(
        MemoryCase{"shortage",
                   "50",
                   false,
                   {" Not enough memory for \"CALENDAR STRUCTURE\" array, cannot continue.", "",
                    " Memory required is     107", " Memory available is     50", " Memory short is         57"}},
        MemoryCase{"eighty_one_percent",
                   "132",
                   true,
                   {"", " Memory required for CALENDAR STRUCTURE is 81 Percent of available memory."}},
        MemoryCase{"eighty_one_percent_unreported", "132", false, {}},
        MemoryCase{"below_eighty_percent", "134", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk
