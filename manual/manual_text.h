#pragma once

// The reference manual: six sections in the order of the viewer's menu,
// each a title and its pages.

#include <string_view>
#include <vector>

namespace qk::manual {

struct Section {
    std::string_view menu_entry;  // its entry in the viewer's menu
    std::string_view title;       // heading of its screens and of its printed part
    // Each page fits the screen below the title line: at most 21 lines of
    // at most 79 characters, each line ending in "\n\r".
    std::vector<std::string_view> pages;
};

inline constexpr int section_count = 6;

// The six sections, in menu order.
const std::vector<Section>& manual_sections();

}  // namespace qk::manual
