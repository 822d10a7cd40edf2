/*
 * Recovers the text a program put on the screen by comparing two states of it. It first finds the
 * upward scroll that lines up the most rows, then cuts from each later row the stretch that
 * differs from its source row and converts it from code page 437 to UTF-8. Only character codes
 * are compared, so a change of colour alone gives no line.
 */
#include "platform/terminal_text.h"

#include "platform/cp437.h"

namespace qk::terminal {

namespace {

bool same_row(const Screen& a, int row_a, const Screen& b, int row_b) {
    for (int x = 1; x <= Screen::columns; ++x)
        if (a.code_at(x, row_a) != b.code_at(x, row_b)) return false;
    return true;
}

}  // namespace

std::vector<std::string> lines_written(const Screen& before, const Screen& after) {
    // How far the screen scrolled: the shift under which most rows agree
    // (the smallest such shift when several do equally well).
    int best_shift = 0;
    int best_matches = -1;
    for (int shift = 0; shift < Screen::rows; ++shift) {
        int matches = 0;
        for (int y = 1; y + shift <= Screen::rows; ++y)
            if (same_row(after, y, before, y + shift)) ++matches;
        if (matches > best_matches) {
            best_matches = matches;
            best_shift = shift;
        }
    }
    std::vector<std::string> lines;
    for (int y = 1; y <= Screen::rows; ++y) {
        // With a shift of 2, row 5 is compared with old row 7. A row whose source would lie below
        // the screen has no old text, so everything in it except spaces and NULs counts as
        // changed.
        int from = y + best_shift;
        int first = 0;
        int last = 0;
        for (int x = 1; x <= Screen::columns; ++x) {
            std::uint8_t code = after.code_at(x, y);
            bool changed = from > Screen::rows ? code != ' ' && code != 0 : code != before.code_at(x, from);
            if (!changed) continue;
            if (first == 0) first = x;
            last = x;
        }
        if (first == 0) continue;
        std::string line;
        for (int x = first; x <= last; ++x) cp437::append_utf8(line, cp437::to_unicode(after.code_at(x, y)));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace qk::terminal
