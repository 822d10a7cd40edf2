#pragma once

// Shared pieces of the print filter's tests: the fonts loaded once, pages
// laid out from a byte stream, the qkprint program and the poppler tools
// that read its PDFs back.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "printing/escp_interpreter.h"
#include "printing/font_set.h"
#include "tests/support/program_run.h"

namespace qk::printing::test {

using qk::test::read_file;
using qk::test::RunResult;
using qk::test::TempDir;
using qk::test::write_file;

// The fonts of the print filter, loaded once for the test program (the
// test fails when they are not installed).
const FontSet& fonts();

// Keeps every page it is given.
class PageList : public PageSink {
public:
    void page(Page& page) override { pages.push_back(page); }
    std::vector<Page> pages;
};

// The pages the printer prints for the bytes.
std::vector<Page> print(std::string_view bytes, SkippedSequences* skipped = nullptr);

// The characters struck on a page that carry ink, as text lines: each line
// of the page (by its position) with each character put at column
// x / pitch (pitch in 1/360 inch), overprints left out. Lines without
// text are empty; the list ends with the last line that has text.
std::vector<std::string> text_lines(const Page& page, int pitch = 36, int line_spacing = 60);

// Runs a program (a path, or one of the system's built programs) with the
// arguments and the bytes on its standard input, its output captured.
RunResult run(const std::string& program, const std::vector<std::string>& args, const std::string& input = "",
              const std::map<std::string, std::string>& env = {});

std::string qkprint_path();

// The text of each page of a PDF as pdftotext lays it out for a fixed
// pitch (in points), the margin columns before column 1 taken off and
// trailing spaces dropped; each page's lines up to its last line of text.
std::vector<std::vector<std::string>> pdf_page_texts(const std::string& pdf, double pitch_points = 7.2);

// The same as plain `pdftotext -layout` reads it, without a pitch: its
// columns count from the leftmost text of the page.
std::vector<std::vector<std::string>> pdf_layout_texts(const std::string& pdf);

// One field of pdfinfo's report ("Pages", "Page size", ...).
std::string pdf_info(const std::string& pdf, const std::string& field);

// A golden file of tests/printing/golden; with QK_UPDATE_GOLDEN set, the
// file is written from `actual` first (to refresh it after a deliberate
// change, then read and checked by eye).
std::string golden(const std::string& name, const std::string& actual);

// What a plain report stream prints, worked out on its own from the bytes
// (a second opinion on the printer model, for the streams the module's
// reports send): ESC @ and ESC M (96 columns) and no other escape, carriage
// return, line feed, form feed, characters of code page 437 wrapping at the
// end of the line, a character struck over another one the text of the
// first that is no space or underscore. Each page's lines as pdftotext
// shows them: from the first line with text, no run of more than four
// empty lines (pdftotext writes no more), up to the last line with text.
std::vector<std::vector<std::string>> printed_pages(std::string_view bytes);

// Page texts as one text: the lines of each page, pages separated by a
// line "--- page N".
std::string joined_pages(const std::vector<std::vector<std::string>>& pages);

}  // namespace qk::printing::test
