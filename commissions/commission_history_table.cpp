/*
 * Builds the report's list in one pass: memory for the whole file is claimed first, then each
 * record is joined to its salesperson and tested against the limits.
 */
#include "commissions/commission_history_table.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"

namespace qk {

CommissionHistory load_commission_history(OpenFiles& files, const CommissionLimits* limits,
                                          MasterLookup<SalespersonRecord>& salespersons) {
    const RecordFile<CommissionHistoryRecord>& file = files.read<CommissionHistoryRecord>();
    const std::int32_t count = file.addressable_count();
    CommissionHistory history;
    history.memory =
        allocate_working(files.module(), "COMM HIST", static_cast<std::uint32_t>(count) * CommissionHistoryRecord::size);
    // Room for the case that every record is kept; the limits can only make the list shorter.
    history.records.reserve(static_cast<std::size_t>(count));
    // Record 0 is the reserved record: it is read with the others and dropped.
    for (const auto& [n, r] : file.scan(0)) {
        if (n == 0) continue;
        const SalespersonRecord& salesperson = salespersons(r.salesperson_rec());
        // A null limits ends the test early, so commission_kept is not called without limits.
        if (limits == nullptr || commission_kept(*limits, r, salesperson.salesperson_no()))
            history.records.push_back(r);
    }
    return history;
}

}  // namespace qk
