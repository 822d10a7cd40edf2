// The text of the reference manual: its sections and pages fit the viewer's
// screen, and every menu entry it names is an entry of the module's menu,
// with the security option the menu gives it.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/menu_table.h"
#include "manual/manual_text.h"

namespace {

using qk::manual::manual_sections;
using qk::manual::Section;

// Splits at "\n\r". The break that closes a page adds no extra line, because the loop ends once
// start reaches the page's size, while two breaks in a row give an empty line: "A\n\r\n\rB\n\r"
// becomes "A", "", "B". Text after the last break is kept as a final line.
std::vector<std::string> lines_of(std::string_view page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < page.size()) {
        const std::size_t end = page.find("\n\r", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(page.substr(start));
            break;
        }
        lines.emplace_back(page.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The texts between double quotes: the manual quotes menu texts that way
// and no others.
std::vector<std::string> quoted(std::string_view text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = text.find('"', at)) != std::string_view::npos) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string_view::npos) {
            // The marker goes in as if it were a quoted text, so the menu lookup in
            // QuotesOnlyTextsOfTheModulesMenu fails on it and an odd quote is reported, not
            // dropped.
            found.emplace_back("<unmatched quote>");
            break;
        }
        found.emplace_back(text.substr(at + 1, end - at - 1));
        // Searching resumes after the closing quote; otherwise it would be taken for the opening
        // quote of the next text.
        at = end + 1;
    }
    return found;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// Returns the address of the entry inside the menu table, or null when no text matches. The loop
// variable must stay a reference: governing_option steps from this address to the next entry of
// the table.
const qk::MenuEntry* menu_entry(const std::string& text) {
    for (const qk::MenuEntry& e : qk::menu_entries)
        if (e.text == text) return &e;
    return nullptr;
}

bool menu_heading(const std::string& text) {
    // A heading that starts with '~' cannot be matched. The blanks that pad a heading are cut off
    // before comparing, since the manual quotes it without them.
    for (const qk::MenuColumnText& c : qk::menu_headings)
        if (c.heading[0] != '~' && trimmed(c.heading) == text) return true;
    return false;
}

// The option that lets an entry run: its own, or for an entry that only
// opens a sub-list, the option of the entries in it.
int governing_option(const qk::MenuEntry& entry) {
    if (!entry.opens_sub_list()) return entry.option;
    // The first entry of a sub-list must directly follow the entry that opens it, and the argument
    // must be an element of the menu table itself: a copy, or an opener in last place, would make
    // this read outside the table.
    const qk::MenuEntry* next = &entry + 1;
    return next->option;
}

// The other tests pick sections by index, 0 for the title page and 4 for security, so they depend
// on the order checked here.
TEST(ManualText, HasTheSixSectionsInMenuOrder) {
    const std::vector<Section>& s = manual_sections();
    ASSERT_EQ(s.size(), 6u);
    // The first text of a pair is the section's entry in the viewer's menu, the second the title
    // shown above its pages.
    const std::vector<std::pair<std::string, std::string>> names{
        {"Introduction", "--- INTRODUCTION ---"},
        {"Overview", "--- OVERVIEW ---"},
        {"About the system", "--- ABOUT THE SYSTEM ---"},
        {"Costs and Prices", "--- COSTS , PRICES AND COMMISSIONS ---"},
        {"Security", "--- SECURITY ---"},
        {"Before you enter data", "--- BEFORE YOU ENTER DATA ---"}};
    // The counts run parallel to names: 1 + 2 + 17 + 1 + 1 + 6 = 28, the total checked at the end.
    // A page added to the manual changes its section's count and the total.
    const std::size_t pages[] = {1, 2, 17, 1, 1, 6};
    std::size_t total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].menu_entry, names[i].first);
        EXPECT_EQ(s[i].title, names[i].second);
        EXPECT_EQ(s[i].pages.size(), pages[i]) << s[i].title;
        total += s[i].pages.size();
    }
    EXPECT_EQ(total, 28u);
}

TEST(ManualText, EveryPageFitsTheScreenBelowTheTitleLine) {
    for (const Section& section : manual_sections()) {
        for (std::size_t p = 0; p < section.pages.size(); ++p) {
            const std::string_view page = section.pages[p];
            const std::string where = std::string(section.title) + " page " + std::to_string(p + 1);
            // Must stop the test here: with fewer than two characters, size() - 2 would wrap round
            // and substr would throw.
            ASSERT_GE(page.size(), 2u) << where;
            EXPECT_EQ(page.substr(page.size() - 2), "\n\r") << where << ": every line ends with a line break";
            const std::vector<std::string> lines = lines_of(page);
            EXPECT_LE(lines.size(), 21u) << where;
            for (const std::string& line : lines) {
                EXPECT_LE(line.size(), 79u) << where << ": " << line;
                EXPECT_TRUE(line.empty() || line.back() != ' ') << where << ": trailing blank in " << line;
                // The lines were split at "\n\r", so a lone or reversed line feed or carriage
                // return is still inside its line and is caught here as a control character.
                for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << where << ": character " << int(c);
            }
        }
    }
}

TEST(ManualText, TitlePageCentresTheProductAndItsVersion) {
    const std::vector<std::string> lines = lines_of(manual_sections()[0].pages[0]);
    // Blank lines are dropped, so the test fixes the order and the indent of the four texts but
    // not the rows they stand on.
    std::vector<std::string> written;
    for (const std::string& line : lines)
        if (!line.empty()) written.push_back(line);
    const std::vector<std::string> wanted{"O R V A", "*** MARKETING MODULE ***", "R E F E R E N C E   M A N U A L",
                                          "Version 1.4"};
    ASSERT_EQ(written.size(), wanted.size());
    // The left margin is half the free width, rounded down: "O R V A" has 7 characters and gets
    // (80 - 7) / 2 = 36 blanks, "Version 1.4" has 11 and gets 34.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(written[i], std::string((80 - wanted[i].size()) / 2, ' ') + wanted[i]);
}

TEST(ManualText, QuotesOnlyTextsOfTheModulesMenu) {
    for (const Section& section : manual_sections())
        for (std::string_view page : section.pages)
            for (const std::string& q : quoted(page))
                EXPECT_TRUE(menu_entry(q) || menu_heading(q)) << section.title << ": \"" << q << "\"";
}

TEST(ManualText, NamesEveryEntryOfTheDeliveredMenu) {
    // Quotes are gathered from the whole manual first, so it does not matter which section names
    // an entry.
    std::set<std::string> named;
    for (const Section& section : manual_sections())
        for (std::string_view page : section.pages)
            for (const std::string& q : quoted(page)) named.insert(q);
    for (const qk::MenuEntry& e : qk::menu_entries) {
        // The last entry is offered in development builds only.
        if (e.text[0] == '~' || e.operation == qk::MenuOperation::special_utilities) continue;
        EXPECT_TRUE(named.count(std::string(e.text))) << e.text;
    }
}

// The security page: a two-digit option number, then the quoted entries that
// need it, several groups to a line and a group going on over lines.
TEST(ManualText, SecurityPageGivesEachEntryItsOption) {
    const std::string_view page = manual_sections()[4].pages[0];
    std::map<std::string, int> stated;
    // Declared outside the line loop so that a group continued on the next line keeps its number;
    // 0 means that no number has been read yet.
    int option = 0;
    for (const std::string& line : lines_of(page)) {
        // Table lines are told from the rest of the page by their indent of at least two blanks;
        // shorter lines are passed over.
        if (line.size() < 6 || line[0] != ' ' || line[1] != ' ') continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') {
                const std::size_t end = line.find('"', i + 1);
                ASSERT_NE(end, std::string::npos) << line;
                ASSERT_NE(option, 0) << line;
                stated[line.substr(i + 1, end - i - 1)] = option;
                // Jumps to the closing quote, so digits inside a quoted text are not read as an
                // option number.
                i = end;
            } else if (std::isdigit(static_cast<unsigned char>(line[i])) && i + 1 < line.size() &&
                       std::isdigit(static_cast<unsigned char>(line[i + 1])) && i > 0 && line[i - 1] == ' ') {
                // An option is two digits with a blank before the first; the extra step then
                // passes the second digit.
                option = std::stoi(line.substr(i, 2));
                ++i;
            }
        }
    }
    std::set<int> options;
    for (const auto& [text, number] : stated) {
        const qk::MenuEntry* entry = menu_entry(text);
        ASSERT_NE(entry, nullptr) << text;
        // The option stated for an entry that opens a sub-list is compared with the option of the
        // entry after it.
        EXPECT_EQ(governing_option(*entry), number) << text;
        options.insert(number);
    }
    // Twenty-six different numbers with 49 as the lowest and 74 as the highest leave no gap, since
    // 74 - 49 + 1 = 26.
    EXPECT_EQ(options.size(), 26u) << "every option from 49 to 74";
    EXPECT_EQ(*options.begin(), 49);
    EXPECT_EQ(*options.rbegin(), 74);
    // Every entry that runs an operation in the delivered module is listed.
    for (const qk::MenuEntry& e : qk::menu_entries) {
        // Entries within a sub-list may be left out of the page: the entry that opens the list
        // stands for them there.
        if (e.text[0] == '~' || e.in_sub_list() || e.operation == qk::MenuOperation::special_utilities) continue;
        EXPECT_TRUE(stated.count(std::string(e.text))) << e.text;
    }
}

TEST(ManualText, MenuTextsAreUnique) {
    // The checks above find an entry by its text.
    std::set<std::string_view> seen;
    // insert reports false for a text already seen. With a duplicate, menu_entry would return the
    // first of the two and the security test's map would merge them.
    for (const qk::MenuEntry& e : qk::menu_entries) EXPECT_TRUE(seen.insert(e.text).second) << e.text;
}

}  // namespace
