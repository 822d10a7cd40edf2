#include "commissions/commission_history_table.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/record_scan.h"

namespace qk {

CommissionHistory load_commission_history(Module& m, const CommissionLimits* limits,
                                          MasterLookup<SalespersonRecord>& salespersons) {
    RecordFile file = open_read<CommissionHistoryRecord>(m, commission_history_file_name);
    const std::int32_t count = std::min(file.count(), max_record_number + 1);
    CommissionHistory history;
    history.memory =
        allocate_working(m, "COMM HIST", static_cast<std::uint32_t>(count) * CommissionHistoryRecord::size);
    history.records.reserve(static_cast<std::size_t>(count));
    // Record 0 is the reserved record: it is read with the others and dropped.
    scan_records<CommissionHistoryRecord>(file, 0, [&](std::int32_t n, const CommissionHistoryRecord& r) {
        if (n == 0) return false;
        const SalespersonRecord& salesperson = salespersons(r.salesperson_rec());
        if (limits == nullptr || commission_kept(*limits, r, salesperson.salesperson_no()))
            history.records.push_back(r);
        return false;
    });
    return history;
}

}  // namespace qk
