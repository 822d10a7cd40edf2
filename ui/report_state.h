#pragma once

#include <cstdint>
#include <string>

namespace qk::ui {

// Shared between a report and the paging routines; the report sets the
// first four before its first line.
struct ReportState {
    std::string title;
    std::string headings;  // the column heading block, with its own line breaks
    std::int16_t count = 0;
    std::string subtitle2;
    std::int16_t page_number = 0;
    std::int16_t page_count = 0;
    // First text column of the progress box shown while printing.
    int progress_column = 0;
};

}  // namespace qk::ui
