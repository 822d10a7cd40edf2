#include "printing/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdint>

namespace qk::printing {

Paper letter_paper() { return {"letter", 612, 792}; }

Paper a4_paper() { return {"a4", 595.2756, 841.8898}; }

std::optional<Paper> paper_named(const std::string& name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "letter") return letter_paper();
    if (lower == "a4") return a4_paper();
    return std::nullopt;
}

Paper paper_of_size(int width_mm, int height_mm) {
    return width_mm == 210 && height_mm == 297 ? a4_paper() : letter_paper();
}

namespace {

// A locale without a country (C, POSIX, C.UTF-8) says nothing of paper,
// though its tables carry A4.
bool names_a_country(const std::string& name) {
    return !name.empty() && name != "C" && name != "POSIX" && name.rfind("C.", 0) != 0;
}

// The paper dimensions of a locale are numbers handed back in the place of
// nl_langinfo's text pointer.
int langinfo_number(nl_item item, locale_t locale) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, locale)));
}

}  // namespace

Paper paper_of_locale(const std::string& locale_name) {
    if (!names_a_country(locale_name)) return letter_paper();
    locale_t locale = newlocale(LC_PAPER_MASK, locale_name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return letter_paper();
    const Paper paper =
        paper_of_size(langinfo_number(_NL_PAPER_WIDTH, locale), langinfo_number(_NL_PAPER_HEIGHT, locale));
    freelocale(locale);
    return paper;
}

}  // namespace qk::printing
