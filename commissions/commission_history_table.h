#pragma once

// The commission history as the history report lists it: the records of
// QKCH.DAT from record 1 on, all or those the limits keep, in file order.

#include <vector>

#include "commissions/commission_history_record.h"
#include "commissions/commission_limits.h"
#include "frame/module.h"
#include "masters/master_records.h"
#include "platform/memory_budget.h"
#include "reports/master_lookup.h"

namespace qk {

struct CommissionHistory {
    // Room for every record of the file, under "COMM HIST".
    MemoryBudget::Allocation memory;
    std::vector<CommissionHistoryRecord> records;

    std::int32_t count() const { return static_cast<std::int32_t>(records.size()); }
};

// Without limits every record is kept. The salesperson of each record is
// looked up through salespersons (for the salesperson limit).
CommissionHistory load_commission_history(Module& m, const CommissionLimits* limits,
                                          MasterLookup<SalespersonRecord>& salespersons);

}  // namespace qk
