/*
 * Brings printed bytes and finished PDFs to the same form, lists of text lines page by page, so
 * that the printing tests can compare them. One path runs bytes through the interpreter in memory
 * and reads the strikes back as lines; another has pdftotext and pdfinfo read a PDF file. The
 * expected text comes from a small model of the printer that uses neither the interpreter nor the
 * fonts, and is then trimmed the way pdftotext trims its output. The font set is loaded at first
 * use and shared until the test program's teardown.
 */
#include "tests/printing/print_support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/cp437.h"
#include "printing/paper.h"

namespace qk::printing::test {

namespace {

// Gives the fonts' process-wide caches back at the end of the test program.
class FontCaches : public ::testing::Environment {
public:
    // The set goes before the caches, so that no font set held here is still alive when they are
    // released.
    void TearDown() override {
        loaded().reset();
        release_font_caches();
    }
    // Being local to a function, the pointer exists whenever it is first asked for. The reference
    // lets fonts() fill and TearDown() empty the same one.
    static std::unique_ptr<FontSet>& loaded() {
        static std::unique_ptr<FontSet> set;
        return set;
    }
};

// The initializer does the work: it registers the environment before the tests run. GoogleTest
// owns the object from then on, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const font_caches = ::testing::AddGlobalTestEnvironment(new FontCaches);

// Empty parts between separators are kept, but a separator at the end adds none: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

void trim_right(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

void drop_trailing_empty(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace

// The reference holds until TearDown() drops the set.
const FontSet& fonts() {
    std::unique_ptr<FontSet>& set = FontCaches::loaded();
    if (!set) {
        std::string error;
        set = FontSet::load(error);
        if (!set) ADD_FAILURE() << error;
    }
    return *set;
}

std::vector<Page> print(std::string_view bytes, SkippedSequences* skipped) {
    PageList list;
    EscpInterpreter printer(fonts(), list);
    printer.feed(bytes);
    printer.finish();
    // Read after finish(), since only the end of the input shows that a sequence was cut short.
    if (skipped) *skipped = printer.skipped();
    return list.pages;
}

// Sorts the text strikes into a grid by whole division: with a pitch of 36, x from 0 to 35 is
// column 0 and 36 begins column 1. Overprints are left out, and of two text strikes in one cell
// the later one stays. The maps keep lines and columns in rising order, which the padding below
// relies on.
std::vector<std::string> text_lines(const Page& page, int pitch, int line_spacing) {
    std::map<int, std::map<int, std::uint8_t>> cells;
    for (const Strike& s : page.strikes)
        if (s.ink == Ink::text) cells[s.y / line_spacing][s.x / pitch] = s.code;
    std::vector<std::string> lines;
    for (const auto& [line, columns] : cells) {
        // Lines without text become empty strings, so an index in the result is the line's number
        // on the page.
        lines.resize(static_cast<std::size_t>(line) + 1);
        std::string& text = lines[static_cast<std::size_t>(line)];
        int next = 0;
        for (const auto& [column, code] : columns) {
            // Fills the gap up to the next strike: characters in columns 0 and 3 get two spaces
            // between them.
            for (; next < column; ++next) text += ' ';
            cp437::append_utf8(text, cp437::to_unicode(code));
            next = column + 1;
        }
    }
    return lines;
}

RunResult run(const std::string& program, const std::vector<std::string>& args, const std::string& input,
              const std::map<std::string, std::string>& env) {
    qk::test::RunOptions options;
    options.env = env;
    return qk::test::run_script(program, args, input, options);
}

std::string qkprint_path() { return qk::test::program_path("qkprint"); }

namespace {

// The pages of pdftotext's text: each page's lines, the first `margin`
// columns taken off, trailing spaces dropped, up to the last line of text.
std::vector<std::vector<std::string>> page_texts(const std::string& text, std::size_t margin) {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> page_texts = split(text, '\f');
    // The text ends with a form feed after the last page.
    if (!page_texts.empty() && page_texts.back().find_first_not_of("\n") == std::string::npos) page_texts.pop_back();
    for (const std::string& page : page_texts) {
        std::vector<std::string> lines = split(page, '\n');
        for (std::string& line : lines) {
            // A line of nothing but spaces gives npos, which passes as beyond any margin.
            EXPECT_TRUE(line.empty() || line.find_first_not_of(' ') >= margin) << "text left of column 1: " << line;
            // The length is tested first because substr() throws when it starts past the end.
            line = line.size() > margin ? line.substr(margin) : "";
            trim_right(line);
        }
        drop_trailing_empty(lines);
        pages.push_back(lines);
    }
    return pages;
}

}  // namespace

std::vector<std::vector<std::string>> pdf_page_texts(const std::string& pdf, double pitch_points) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%g", pitch_points);
    const RunResult r = run("/usr/bin/pdftotext", {"-layout", "-fixed", pitch, pdf, "-"});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    // With -fixed the left margin arrives as leading spaces, one for each pitch width. Rounding
    // keeps a quotient such as 4.9999 from losing a column.
    return page_texts(r.stdout_text, static_cast<std::size_t>(std::lround(Paper::left_margin / pitch_points)));
}

// Without -fixed pdftotext chooses the columns itself, so no margin is taken off. Tests hold this
// against pdf_page_texts() to see that both readings agree.
std::vector<std::vector<std::string>> pdf_layout_texts(const std::string& pdf) {
    const RunResult r = run("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    return page_texts(r.stdout_text, 0);
}

std::string pdf_info(const std::string& pdf, const std::string& field) {
    const RunResult r = run("/usr/bin/pdfinfo", {pdf});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    for (const std::string& line : split(r.stdout_text, '\n')) {
        // The colon keeps a field from matching a longer name that begins with it.
        if (line.rfind(field + ":", 0) != 0) continue;
        const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? "" : line.substr(value);
    }
    return "";
}

// With QK_UPDATE_GOLDEN set, even to nothing, the actual text is written and then read back, so
// the comparison passes whatever it says; the new file has to be read by eye.
std::string golden(const std::string& name, const std::string& actual) {
    const std::string path = (std::filesystem::path(__FILE__).parent_path() / "golden" / name).string();
    if (std::getenv("QK_UPDATE_GOLDEN")) write_file(path, actual);
    return read_file(path);
}

namespace {

// One printed line as its places: the character that shows and whether a
// space was printed there.
struct PrintedPlace {
    std::uint8_t shown = ' ';
    // Tells a printed space from a place never struck, as both show ' '. An underscore counts as
    // text only in the latter.
    bool blank_printed = false;
};

// Letters win over underscores in either order, and the first of two letters stays. "AB" with
// "____" over it shows "AB__", but "AB  " with the same rule shows "AB".
void strike(std::vector<PrintedPlace>& line, std::size_t column, std::uint8_t code) {
    if (line.size() <= column) line.resize(column + 1);
    PrintedPlace& place = line[column];
    if (code == ' ') {
        place.blank_printed = true;
        // The rule came first and a space of the heading falls on it: the underscore is then an
        // underline, not text.
        if (place.shown == '_') place.shown = ' ';
    } else if (code == '_') {
        if (place.shown == ' ' && !place.blank_printed) place.shown = '_';
    } else if (place.shown == ' ' || place.shown == '_') {
        place.shown = code;
    }
}

std::vector<std::string> as_pdftotext_shows(const std::vector<std::vector<PrintedPlace>>& page) {
    std::vector<std::string> lines;
    for (const auto& places : page) {
        std::string text;
        for (const PrintedPlace& p : places) cp437::append_utf8(text, cp437::to_unicode(p.shown));
        trim_right(text);
        const std::size_t n = lines.size();
        const bool empty_run =
            n >= 4 && lines[n - 1].empty() && lines[n - 2].empty() && lines[n - 3].empty() && lines[n - 4].empty();
        // Drops blank lines above the first text and any after four in a row: six blank lines
        // between two texts become four.
        if (text.empty() && (lines.empty() || empty_run)) continue;
        lines.push_back(text);
    }
    drop_trailing_empty(lines);
    return lines;
}

}  // namespace

std::vector<std::vector<std::string>> printed_pages(std::string_view bytes) {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::vector<PrintedPlace>> page(1);
    std::size_t columns = 80;
    std::size_t column = 0;
    std::size_t line = 0;
    // Lines count from 0, so reaching 66 means the page is full. It is stored even when blank, and
    // the row for the new line is made here so that strike() can index it.
    auto next_line = [&] {
        column = 0;
        if (++line == 66) {
            pages.push_back(as_pdftotext_shows(page));
            page.assign(1, {});
            line = 0;
        }
        if (page.size() <= line) page.resize(line + 1);
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == 0x1B) {
            const char command = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
            EXPECT_TRUE(command == '@' || command == 'M') << "not a plain report stream at byte " << i;
            // Eight inches of print: 96 columns at 12 characters an inch after ESC M, 80 at 10
            // after the reset.
            columns = command == 'M' ? 96 : 80;
            ++i;
        } else if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            next_line();
        } else if (byte == '\f') {
            // A form feed always ends a page, even an empty one; what remains at the end of the
            // input counts only if it holds text.
            pages.push_back(as_pdftotext_shows(page));
            page.assign(1, {});
            line = column = 0;
        } else if (byte >= 0x20 && byte != 0x7F) {
            // The wrap waits for a character that no longer fits, so a line of exactly 80 followed
            // by CR LF takes one line and not two.
            if (column == columns) next_line();
            strike(page[line], column++, byte);
        }
    }
    std::vector<std::string> last = as_pdftotext_shows(page);
    if (!last.empty()) pages.push_back(last);
    return pages;
}

std::string joined_pages(const std::vector<std::vector<std::string>>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The heading keeps page breaks and empty pages visible in the golden text.
        text += "--- page " + std::to_string(i + 1) + "\n";
        for (const std::string& line : pages[i]) text += line + "\n";
    }
    return text;
}

}  // namespace qk::printing::test
