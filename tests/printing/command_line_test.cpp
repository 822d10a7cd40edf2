// The command line of qkprint and the paper it prints on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/command_line.h"
#include "printing/paper.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

// One command line and the fields it should be parsed into. An option that was not given is
// expected as an empty string, which the test also substitutes for an unset png_prefix or paper.
struct LineCase {
    const char* name;
    std::vector<std::string> args;
    CommandLine::Output output;
    std::string output_path;
    std::string png;    // "" none
    std::string paper;  // "" none given
    std::vector<std::string> files;
};

class Arguments : public ::testing::TestWithParam<LineCase> {};

TEST_P(Arguments, AreReadAsTheUserMeansThem) {
    const LineCase& c = GetParam();
    std::string error;
    const CommandLine line = parse_command_line(c.args, error);
    // An empty error means the arguments were accepted. The check is fatal because the fields
    // below mean nothing for a refused command line.
    ASSERT_EQ(error, "");
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.output_path, c.output_path);
    EXPECT_EQ(line.png_prefix.value_or(""), c.png);
    EXPECT_EQ(line.paper ? line.paper->name : "", c.paper);
    EXPECT_EQ(line.files, c.files);
}

using Out = CommandLine::Output;

// The kind of output follows from the value: "-" is standard output, a trailing slash or an
// existing directory is a folder, anything else here is a file. "/tmp" therefore has to exist on
// the machine running the tests. Asking for previews turns the default PDF on standard output off
// unless -o is given too. After "--" even "-o" is a file name.
const LineCase line_cases[] = {
    {"nothing_reads_standard_input_to_standard_output", {}, Out::standard_output, "", "", "", {}},
    {"a_pdf_file", {"-o", "job.pdf", "in.prn"}, Out::file, "job.pdf", "", "", {"in.prn"}},
    {"attached_value", {"-ojob.pdf"}, Out::file, "job.pdf", "", "", {}},
    {"long_form", {"--output=job.pdf"}, Out::file, "job.pdf", "", "", {}},
    {"a_folder_by_its_slash", {"-o", "prints/"}, Out::folder, "prints/", "", "", {}},
    {"a_folder_that_exists", {"-o", "/tmp"}, Out::folder, "/tmp", "", "", {}},
    {"dash_is_standard_output", {"-o", "-"}, Out::standard_output, "-", "", "", {}},
    {"previews_alone_write_no_pdf", {"--png", "page"}, Out::none, "", "page", "", {}},
    {"previews_and_pdf", {"--png=page", "-o", "a.pdf"}, Out::file, "a.pdf", "page", "", {}},
    {"paper_a4", {"--paper", "A4", "x", "y"}, Out::standard_output, "", "", "a4", {"x", "y"}},
    {"paper_letter", {"--paper=letter"}, Out::standard_output, "", "", "letter", {}},
    {"dash_file_and_end_of_options", {"-", "--", "-o"}, Out::standard_output, "", "", "", {"-", "-o"}},
};

// GoogleTest builds the test's name from this string, so case names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CommandLine, Arguments, ::testing::ValuesIn(line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MistakeCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};

class Mistake : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(Mistake, IsNamed) {
    std::string error;
    parse_command_line(GetParam().args, error);
    EXPECT_EQ(error, GetParam().error);
}

// Messages quote an unknown or incomplete option as typed, but an empty output value is reported
// under -o even when it came as --output=.
const MistakeCase mistake_cases[] = {
    {"unknown_option", {"--bogus"}, "unknown option --bogus"},
    {"output_without_value", {"-o"}, "option -o needs a value"},
    {"empty_output", {"--output="}, "-o needs a file or a folder"},
    {"png_without_value", {"--png"}, "option --png needs a value"},
    {"unknown_paper", {"--paper", "b5"}, "unknown paper b5 (letter or a4)"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, Mistake, ::testing::ValuesIn(mistake_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A point is 1/72 inch: letter is 8.5 x 72 = 612 by 11 x 72 = 792. A4 is defined in millimetres
// and gives fractions, about 595.28 by 841.89, hence the tolerance.
TEST(Paper, SizesInPoints) {
    EXPECT_EQ(letter_paper().width, 612);
    EXPECT_EQ(letter_paper().height, 792);
    EXPECT_NEAR(a4_paper().width, 210 / 25.4 * 72, 0.001);
    EXPECT_NEAR(a4_paper().height, 297 / 25.4 * 72, 0.001);
}

// Sizes are whole millimetres, so letter appears rounded as 216 x 279. An unknown size such as 0 x
// 0 falls back to letter.
TEST(Paper, ALocaleGivesA4OnlyForTheA4Size) {
    EXPECT_EQ(paper_of_size(210, 297).name, "a4");
    EXPECT_EQ(paper_of_size(216, 279).name, "letter");
    EXPECT_EQ(paper_of_size(0, 0).name, "letter");
}

TEST(Paper, LocalesWithoutACountryAndMissingOnesGiveLetter) {
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})
        EXPECT_EQ(paper_of_locale(name).name, "letter") << name;
}

TEST(Paper, TheLineOfEightInchesFitsOnBothSheets) {
    // Eight inches are 576 points, and 9 points are kept free at the right edge. A4 is the tighter
    // sheet: 595.28 - 9 - 576 leaves less than 10.3 points for the left margin.
    for (const Paper& paper : {letter_paper(), a4_paper()})
        EXPECT_LT(Paper::left_margin + 8 * 72, paper.width - 9) << paper.name;
}

}  // namespace
}  // namespace qk::printing
