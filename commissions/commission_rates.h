#pragma once

// The salespersons' two commission rates, typed over their stored values.

#include "frame/module.h"

namespace qk {

// Asks for salesperson numbers until one is left empty; for each, the
// booking and the shipping rate (percent) are asked with the stored rates
// offered, and the commission of the current period is recomputed from them
// before the record is written back in place.
void enter_commission_rates(Module& m);

}  // namespace qk
