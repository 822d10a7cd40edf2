/*
 * Walks the history by record number from 0 and ends at the first match, at the first read that
 * fails, or after max_record_number, the highest number that is tried.
 */
#include "commissions/commission_history_record.h"

#include <algorithm>

#include "frame/record_access.h"

namespace qk {

std::int16_t find_commission_history(Module& m, std::int16_t salesperson_rec) {
    RecordFile file = open_read<CommissionHistoryRecord>(m, commission_history_file_name);
    const std::int32_t count = std::min(file.count(), max_record_number + 1);
    CommissionHistoryRecord record;
    for (std::int32_t n = 0; n < count; ++n) {
        if (!file.read(n, record)) break;
        if (record.salesperson_rec() == salesperson_rec) return static_cast<std::int16_t>(n);
    }
    return 0;
}

}  // namespace qk
