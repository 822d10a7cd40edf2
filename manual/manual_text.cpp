/*
 * Sorts the flat list of embedded pages into the six named sections, once, and gives each caller
 * the same finished list. The names come from a fixed table in menu order, and a page finds its
 * section by number.
 */
#include "manual/manual_text.h"

#include <array>

#include "manual/embedded_pages.h"

namespace qk::manual {

namespace {

struct SectionName {
    std::string_view menu_entry;
    std::string_view title;
};

constexpr std::array<SectionName, section_count> section_names{{
    {"Introduction", "--- INTRODUCTION ---"},
    {"Overview", "--- OVERVIEW ---"},
    {"About the system", "--- ABOUT THE SYSTEM ---"},
    {"Costs and Prices", "--- COSTS , PRICES AND COMMISSIONS ---"},
    {"Security", "--- SECURITY ---"},
    {"Before you enter data", "--- BEFORE YOU ENTER DATA ---"},
}};

std::vector<Section> build_sections() {
    std::vector<Section> sections;
    // Sections are made before pages are dealt out, so one without a page still has its menu entry
    // and title.
    for (const SectionName& name : section_names) sections.push_back({name.menu_entry, name.title, {}});
    // The embedded pages come ordered by section and page.
    for (const EmbeddedPage& page : embedded_pages())
        if (page.section >= 1 && page.section <= section_count)
            sections[static_cast<std::size_t>(page.section - 1)].pages.push_back(page.text);
    return sections;
}

}  // namespace

const std::vector<Section>& manual_sections() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Section> sections = build_sections();
    return sections;
}

}  // namespace qk::manual
