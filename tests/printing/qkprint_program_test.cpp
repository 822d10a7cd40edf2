// The qkprint program as a print command runs it: bytes in, a PDF out, and
// a clear exit code and message when the job cannot be done.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

namespace fs = std::filesystem;
using test::pdf_info;
using test::pdf_page_texts;
using test::qkprint_path;
using test::run;

// One page of two lines: ESC @ resets the printer, line feed and carriage return start the second
// line at the left margin, and the form feed ends the page. So job + job must give two pages.
const std::string job = "\x1B@REPORT LINE ONE\n\rSECOND LINE\f";

// Takes in whatever the folder holds, without looking at the extension, so the callers' counts
// also catch a leftover temporary file. Sorted because directory_iterator promises no order.
std::vector<std::string> pdf_files(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Qkprint, StandardInputBecomesAPdfOnStandardOutput) {
    const test::RunResult r = run(qkprint_path(), {}, job + job);
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "");
    ASSERT_EQ(r.stdout_text.rfind("%PDF-", 0), 0u);
    test::TempDir dir;
    test::write_file(dir / "out.pdf", r.stdout_text);
    EXPECT_EQ(pdf_info(dir / "out.pdf", "Pages"), "2");
    const auto pages = pdf_page_texts(dir / "out.pdf");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], (std::vector<std::string>{"REPORT LINE ONE", "SECOND LINE"}));
}

TEST(Qkprint, AWholePrinterFileOfSeveralJobsIsOnePdfWithEveryPage) {
    test::TempDir dir;
    // Pages add up as 1 + 2 + 1 = 4; the middle job owns indexes 1 and 2, and its ESC @ must not
    // drop or merge a neighbour's page.
    test::write_file(dir / "PRINTER.PRN", job + "\x1B@A\fB\f" + job);
    const test::RunResult r = run(qkprint_path(), {"-o", dir / "all.pdf", dir / "PRINTER.PRN"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(pdf_info(dir / "all.pdf", "Pages"), "4");
    const auto pages = pdf_page_texts(dir / "all.pdf");
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[1], std::vector<std::string>{"A"});
    EXPECT_EQ(pages[2], std::vector<std::string>{"B"});
}

TEST(Qkprint, FilesNamedOneAfterTheOtherPrintAsOneStream) {
    test::TempDir dir;
    // The first file ends without a line end or form feed, so both halves share a line only if the
    // printer's position carries over from one file to the next.
    test::write_file(dir / "a.prn", "FIRST HALF ");
    test::write_file(dir / "b.prn", "SECOND HALF\f");
    const test::RunResult r = run(qkprint_path(), {"-o", dir / "ab.pdf", dir / "a.prn", dir / "b.prn"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(pdf_page_texts(dir / "ab.pdf"),
              (std::vector<std::vector<std::string>>{{"FIRST HALF SECOND HALF"}}));
}

TEST(Qkprint, EveryJobIntoAFolderGetsANewFileNamedByDateTimeAndSequence) {
    test::TempDir dir;
    // The slash at the end makes this a folder rather than a file name. The folder does not exist
    // yet, so the first job has to create it.
    const std::string folder = dir / "prints/";
    for (int i = 0; i < 3; ++i) {
        const test::RunResult r = run(qkprint_path(), {"-o", folder}, job);
        ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
        EXPECT_EQ(r.stdout_text, "");
    }
    const std::vector<std::string> files = pdf_files(folder);
    ASSERT_EQ(files.size(), 3u);
    for (const std::string& file : files) {
        EXPECT_TRUE(std::regex_match(fs::path(file).filename().string(),
                                     std::regex("[0-9]{8}-[0-9]{6}-[0-9]{3}\\.pdf")))
            << file;
        EXPECT_EQ(pdf_info(file, "Pages"), "1");
    }
}

TEST(Qkprint, JobsStartedTogetherNeverShareAFile) {
    test::TempDir dir;
    const std::string folder = dir.path() + "/";
    std::vector<std::thread> jobs;
    // Starting at -1 shows up a thread that stored no result. Each thread writes only its own
    // element and the vector keeps its size, so no lock is needed; the checks wait until all
    // threads are joined.
    std::vector<int> codes(8, -1);
    for (std::size_t i = 0; i < codes.size(); ++i)
        jobs.emplace_back([&, i] {
            codes[i] = run(qkprint_path(), {"-o", folder}, job + "JOB " + std::to_string(i) + "\f").exit_code;
        });
    for (std::thread& t : jobs) t.join();
    for (int code : codes) EXPECT_EQ(code, 0);
    const std::vector<std::string> files = pdf_files(folder);
    ASSERT_EQ(files.size(), codes.size());
    std::set<std::string> seen;
    for (const std::string& file : files) {
        const auto pages = pdf_page_texts(file);
        ASSERT_EQ(pages.size(), 2u) << file;
        // The second page holds "JOB i", the only text that differs between jobs. Two files with
        // the same job's output would leave the set smaller than 8.
        seen.insert(pages[1].at(0));
    }
    EXPECT_EQ(seen.size(), codes.size());  // each job's own text in its own file
}

TEST(Qkprint, PaperLetterByDefaultInTheCLocaleAndA4OnRequest) {
    test::TempDir dir;
    // LC_ALL overrides the other locale variables, so the machine's own settings cannot change the
    // default paper.
    ASSERT_EQ(run(qkprint_path(), {"-o", dir / "c.pdf"}, job, {{"LC_ALL", "C"}}).exit_code, 0);
    EXPECT_EQ(pdf_info(dir / "c.pdf", "Page size"), "612 x 792 pts (letter)");
    ASSERT_EQ(run(qkprint_path(), {"--paper", "a4", "-o", dir / "a4.pdf"}, job).exit_code, 0);
    // A4 is 210 x 297 mm; at 72 points an inch, 210 / 25.4 * 72 = 595.276 and 297 / 25.4 * 72 =
    // 841.89.
    EXPECT_EQ(pdf_info(dir / "a4.pdf", "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST(Qkprint, TheFontsAreEmbedded) {
    test::TempDir dir;
    // The literals are split after \x1B because a hex escape swallows every hex digit that
    // follows, and E, F and 4 are such digits. ESC F ends bold before ESC 4 starts italic, so the
    // last face is the oblique one, not a bold oblique.
    const std::string styles = "\x1B@plain \x1B" "Ebold\x1B" "F \x1B" "4italic \xC9\xCD\xBB\f";
    ASSERT_EQ(run(qkprint_path(), {"-o", dir / "f.pdf"}, styles).exit_code, 0);
    const test::RunResult fonts = run("/usr/bin/pdffonts", {dir / "f.pdf"});
    ASSERT_EQ(fonts.exit_code, 0) << fonts.stderr_text;
    // Two heading lines, then one line a font: name, type, encoding, emb, ...
    std::istringstream lines(fonts.stdout_text);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    int listed = 0;
    std::set<std::string> faces;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        // An embedded subset is named with a tag and a plus sign before the face. Without a plus,
        // find gives npos, npos + 1 wraps to 0 and the whole name is kept.
        faces.insert(name.substr(name.find('+') + 1));
        EXPECT_NE(line.find(" yes yes "), std::string::npos) << "not embedded as a subset: " << line;
        ++listed;
    }
    // Also guards the loop above, which checks nothing when the list is empty.
    EXPECT_GE(listed, 3);
    EXPECT_TRUE(faces.count("DejaVuSansMono") && faces.count("DejaVuSansMono-Bold") &&
                faces.count("DejaVuSansMono-Oblique"))
        << fonts.stdout_text;
}

TEST(Qkprint, BoxDrawingCharactersAreDrawnAndAreTextInThePdf) {
    test::TempDir dir;
    // The bytes are code page 437 and the expected text is UTF-8: C9 CD CD CD BB reads back as
    // ╔═══╗. The last line mixes double and single line characters.
    const std::string box = "\x1B@\xC9\xCD\xCD\xCD\xBB\r\n\xBA ok\xBA\r\n\xC8\xCD\xCD\xCD\xBC \xDA\xC4\xC2\xC4\xBF\f";
    ASSERT_EQ(run(qkprint_path(), {"-o", dir / "box.pdf"}, box).exit_code, 0);
    EXPECT_EQ(pdf_page_texts(dir / "box.pdf"),
              (std::vector<std::vector<std::string>>{{"╔═══╗", "║ ok║", "╚═══╝ ┌─┬─┐"}}));
}

TEST(Qkprint, PreviewsAreOnePngAPage) {
    test::TempDir dir;
    const test::RunResult r = run(qkprint_path(), {"--png", dir / "preview"}, job + job);
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.stdout_text, "");  // previews alone: no PDF
    // Numbers start at 001 with three digits. The comparison skips the first byte of the PNG
    // signature, which is not a letter.
    for (const char* name : {"preview-001.png", "preview-002.png"})
        EXPECT_EQ(test::read_file(dir / name).substr(1, 3), "PNG") << name;
    EXPECT_FALSE(fs::exists(dir / "preview-003.png"));
}

TEST(Qkprint, SequencesItDoesNotRenderAreReportedOnceAndThePdfIsStillMade) {
    test::TempDir dir;
    std::string stream = "\x1B@";
    // The length 6 is needed because the sequence contains a zero byte, where a plain C string
    // would end. The count bytes 2 and 0 mean 2 + 0 * 256 = 2 data bytes, so "xx" must be consumed
    // and not printed before TEXT.
    for (int i = 0; i < 3; ++i) stream += std::string("\x1BK\x02\x00xx", 6) + "TEXT\n\r";
    // The 1 is the parameter of ESC w and must not show up as text either.
    stream += "\x1Bw1\f";
    const test::RunResult r = run(qkprint_path(), {"-o", dir / "s.pdf"}, stream);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.stderr_text,
              "qkprint: passed over escape sequences it does not render: ESC K (3 times), ESC w (1 time)\n");
    EXPECT_EQ(pdf_page_texts(dir / "s.pdf"),
              (std::vector<std::vector<std::string>>{{"TEXT", "TEXT", "TEXT"}}));
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // "DIR" stands for a fresh folder
    int exit_code;
    std::string message;  // the start of the message on standard error
};

class Failure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failure, EndsWithItsExitCodeAndMessageAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    test::TempDir dir;
    std::vector<std::string> args;
    // Only a leading DIR is replaced: "DIR/x.pdf" becomes the folder's path followed by "/x.pdf".
    for (const std::string& arg : c.args) args.push_back(arg.rfind("DIR", 0) == 0 ? dir.path() + arg.substr(3) : arg);
    const test::RunResult r = run(qkprint_path(), args, job);
    EXPECT_EQ(r.exit_code, c.exit_code);
    std::string message = c.message;
    if (message.find("DIR") != std::string::npos) message.replace(message.find("DIR"), 3, dir.path());
    // Compares the start only, so the usage text after an unknown option need not be repeated in
    // the table.
    EXPECT_EQ(r.stderr_text.rfind(message, 0), 0u) << r.stderr_text;
    EXPECT_EQ(r.stdout_text, "");
    // In the missing_input case an output path in this folder is given too, so the output must not
    // be left behind, even empty, when an input cannot be read.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Exit code 2 is for a faulty command line, 1 for a file that cannot be read or written.
const FailureCase failure_cases[] = {
    {"unknown_option", {"--colour"}, 2, "qkprint: unknown option --colour\nusage: qkprint"},
    {"unknown_paper", {"--paper", "legal"}, 2, "qkprint: unknown paper legal (letter or a4)"},
    {"missing_input", {"-o", "DIR/x.pdf", "DIR/none.prn"}, 1,
     "qkprint: cannot read DIR/none.prn: No such file or directory"},
    {"output_in_a_missing_folder", {"-o", "DIR/no/such/x.pdf"}, 1,
     "qkprint: cannot write DIR/no/such/x.pdf: No such file or directory"},
};

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Jobs, Failure, ::testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The argument after the script becomes $0, which spares quoting the path. With exec the shell is
// replaced, so the exit code is qkprint's own.
TEST(Qkprint, AWriteThatFailsIsAnErrorNotAJobDone) {
    // Standard output on a full disk.
    const test::RunResult r =
        run("/bin/sh", {"-c", "exec \"$0\" >/dev/full", qkprint_path()}, job);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stderr_text, "qkprint: cannot write standard output: No space left on device\n");
}

// A pipeline's status is that of its last command, here head, so the shell echoes qkprint's code
// to standard error. Death by SIGPIPE would show there as 141 (128 + 13) without a message; the
// expected 1 means the failed write was noticed and reported.
TEST(Qkprint, AReaderThatGoesAwayIsAWriteError) {
    // The spooler refusing the job: the pipe closes before the PDF is read.
    std::string big;
    // About 140 KB of input, so that the PDF is more than the pipe can hold once head has taken
    // its one byte and gone.
    for (int i = 0; i < 3000; ++i) big += "A LINE OF A LONG REPORT TO FILL THE PIPE " + std::to_string(i) + "\n\r";
    const test::RunResult r =
        run("/bin/sh", {"-c", "{ \"$0\"; echo \"exit $?\" >&2; } | head -c 1 >/dev/null", qkprint_path()}, big);
    EXPECT_EQ(r.stderr_text, "qkprint: cannot write standard output: Broken pipe\nexit 1\n");
}

TEST(Qkprint, HelpNamesTheCommandLine) {
    // Help that was asked for goes to standard output with code 0, while the usage after an
    // unknown option goes to standard error with code 2.
    const test::RunResult r = run(qkprint_path(), {"--help"});
    EXPECT_EQ(r.exit_code, 0);
    const std::string usage = "usage: qkprint [-o FILE.pdf | -o FOLDER/] [--png PREFIX] [--paper letter|a4]";
    EXPECT_EQ(r.stdout_text.rfind(usage, 0), 0u);
}

}  // namespace
}  // namespace qk::printing
