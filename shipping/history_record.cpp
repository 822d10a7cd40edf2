/*
 * Counts the sales order history records and searches them by order number, customer or
 * salesperson. The search reads forward by record number into one buffer, and each call opens the
 * file for itself.
 */
#include "shipping/history_record.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"

namespace qk {

std::int32_t count_history_records(Module& m) {
    RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
    return file.count();
}

std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode) {
    auto memory = allocate_working(m, "SO HISTORY", SalesOrderHistoryRecord::size);
    RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
    // Record numbers are int16: nothing past the largest one can be named.
    const std::int32_t count = std::min(file.count(), max_record_number + 1);
    SalesOrderHistoryRecord record;
    // The count includes record 0: with 5 records n runs from 1 to 4, and an empty file gives no
    // pass.
    for (std::int32_t n = 1; n < count; ++n) {
        // A failed read ends the search with 0, and the records after it are not tried.
        if (!file.read(n, record)) break;
        bool match = false;
        switch (mode) {
            case history_by_so_no: match = record.so_no() == so_no; break;
            case history_by_customer: match = record.customer_rec() == number; break;
            case history_by_salesperson: match = record.salesperson_rec() == number; break;
            default: break;
        }
        if (match) return static_cast<std::int16_t>(n);
    }
    return 0;
}

}  // namespace qk
