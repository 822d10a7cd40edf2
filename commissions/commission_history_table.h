#pragma once

// The commission history as the history report lists it: the records of
// QKCH.DAT from record 1 on, all or those the limits keep, in file order.

#include <vector>

#include "records/commission_history.h"
#include "commissions/commission_limits.h"
#include "frame/module.h"
#include "records/salesperson.h"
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
// looked up through salespersons (for the salesperson limit); QKCH.DAT is
// read through the report's open files.
CommissionHistory load_commission_history(OpenFiles& files, const CommissionLimits* limits,
                                          MasterLookup<SalespersonRecord>& salespersons);

}  // namespace qk
