/*
 * Counts the sales order history and searches it front to back, testing one field per record as
 * the mode selects; each call opens the file itself and keeps nothing for the next.
 */
#include "shipping/history_file.h"

#include "frame/memory_check.h"
#include "frame/record_access.h"

namespace qk {

std::int32_t count_history_records(Module& m) { return open_read<SalesOrderHistoryRecord>(m).count(); }

std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode) {
    auto memory = allocate_working(m, "SO HISTORY", SalesOrderHistoryRecord::size);
    const RecordFile<SalesOrderHistoryRecord> file = open_read<SalesOrderHistoryRecord>(m);
    for (const auto& [rec, record] : file.scan(1)) {
        bool match = false;
        switch (mode) {
            case history_by_so_no: match = record.so_no() == so_no; break;
            case history_by_customer: match = record.customer_rec() == number; break;
            case history_by_salesperson: match = record.salesperson_rec() == number; break;
            // Any other mode, 1 included, matches nothing, so the search runs to the end and gives
            // 0.
            default: break;
        }
        if (match) return static_cast<std::int16_t>(rec);
    }
    return 0;
}

}  // namespace qk
