#pragma once

// The sorted listings of the four small master files ("J Sales Person",
// "K Account Number", "M Sale Tax", "N Terms"), on the screen or the
// printer. One operation serves all four, driven by the kind's title,
// column heading and line format.

#include <string>

#include "frame/module.h"
#include "masters/master_access.h"

namespace qk {

// Items to a screen page and to a printed page.
inline constexpr int master_list_screen_lines = 15;
inline constexpr int master_list_print_lines = 50;

// For sales_tax, terms, salesperson and marketing_account; any other kind
// lists nothing.
void list_master_file(Module& m, MasterKind kind);

// The title, column heading and line of each listed kind.
struct MasterListFormat {
    const char* title;
    const char* headings;
};
MasterListFormat master_list_format(MasterKind kind);
std::string master_list_line(const SalesTaxRecord& r);
std::string master_list_line(const TermsRecord& r);
std::string master_list_line(const SalespersonRecord& r);
std::string master_list_line(const MarketingAccountRecord& r);

}  // namespace qk
