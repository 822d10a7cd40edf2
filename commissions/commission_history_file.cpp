/*
 * Scans the history from record 0 in file order and stops at the first match, so the lowest
 * matching record number is returned.
 */
#include "commissions/commission_history_file.h"

#include "frame/record_access.h"

namespace qk {

std::int16_t find_commission_history(Module& m, std::int16_t salesperson_rec) {
    const RecordFile<CommissionHistoryRecord> file = open_read<CommissionHistoryRecord>(m);
    for (const auto& [rec, record] : file.scan(0))
        if (record.salesperson_rec() == salesperson_rec) return static_cast<std::int16_t>(rec);
    return 0;
}

}  // namespace qk
