#pragma once

#include <cstdint>
#include <string>

namespace qk::ui {

// Shared between a report and the paging routines; the report sets the
// first four before its first line.
struct ReportState {
    std::string title;
    std::string headings;  // the column heading block, with its own line breaks
    // 32-bit: a report over the open orders and the history together can
    // list more than 32767 items.
    std::int32_t count = 0;
    std::string subtitle2;
    std::int32_t page_number = 0;
    std::int32_t page_count = 0;
    // First text column of the progress box shown while printing.
    int progress_column = 0;
};

}  // namespace qk::ui
