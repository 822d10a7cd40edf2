#pragma once

// Searching the commission history QKCH.DAT (records/commission_history.h).

#include <cstdint>

#include "records/commission_history.h"

namespace qk {

class Module;

// The first record with that salesperson_rec, scanning from record 0; 0 when
// there is none.
std::int16_t find_commission_history(Module& m, std::int16_t salesperson_rec);

}  // namespace qk
