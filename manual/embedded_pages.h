#pragma once

// The pages of the manual as the build embeds them from manual/pages.

#include <array>
#include <span>
#include <string_view>

namespace qk::manual {

struct EmbeddedPage {
    int section;  // 1-6, in the order of the manual's menu
    int page;     // 1, 2, ... within the section
    // The page's lines, each ending in "\n\r".
    std::string_view text;
};

// Every page, ordered by section and page.
std::span<const EmbeddedPage> embedded_pages();

}  // namespace qk::manual
