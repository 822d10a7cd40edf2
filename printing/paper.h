#pragma once

// The sheets the pages are printed on, and where the printer's column 1 and
// line 1 lie on them.

#include <optional>
#include <string>

namespace qk::printing {

struct Paper {
    std::string name;  // "letter" or "a4"
    double width = 0;  // in points (1/72 inch)
    double height = 0;

    // Column 1 and the top of line 1 lie 0.14 inch (3.5 mm) in from the
    // left and top edges, the margins a dot-matrix printer keeps on a
    // sheet: the 8-inch print line fits on letter and on A4 alike. (It is
    // also no whole or half number of any pitch's character widths, so a
    // reader that counts columns from the edge of the sheet never has a
    // column fall on a rounding boundary.)
    static constexpr double left_margin = 10.08;
    static constexpr double top_margin = 10.08;
};

Paper letter_paper();
Paper a4_paper();

// The paper of a --paper argument ("letter" or "a4", in any case).
std::optional<Paper> paper_named(const std::string& name);

// The paper of a size in millimetres, as a locale gives it: A4 for
// 210 x 297, letter for anything else.
Paper paper_of_size(int width_mm, int height_mm);

// The paper of the locale named for paper sizes (the value of LC_ALL,
// LC_PAPER or LANG, whichever is set first). The C and POSIX locales, a
// locale that is not installed and no locale at all give letter.
Paper paper_of_locale(const std::string& locale_name);

}  // namespace qk::printing
