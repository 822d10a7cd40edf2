#pragma once

// "5 Close Commissions": the figures of the current period of every
// salesperson go into the commission history QKCH.DAT, one record each in
// last-name order, and the period starts again from zero bookings,
// shipments and commission (the rates and the last activity stay). With
// the accounting module installed its closings do this instead.

#include "frame/module.h"

namespace qk {

inline constexpr const char* close_commissions_title = "CLOSE SALESPERSON COMMISSIONS";
inline constexpr const char* accounting_closes_text = " CLOSING IS NOW CONTROLLED BY ACCOUNTING CLOSINGS ";

// All or nothing: every history record is written and on the disk before
// any salesperson is set back to zero, and a write that fails takes back
// what the close had written. The date of the close is kept in the
// configuration, which is saved when the module is left.
void close_commissions(Module& m);

}  // namespace qk
