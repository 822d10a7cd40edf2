#pragma once

#include <cstdint>
#include <optional>

#include "frame/module.h"
#include "records/receiving_location.h"

namespace qk {

// The first record of QKRL.DAT from record 1 whose location_no equals the
// number, with its record number; nothing when none does (record 0 is the
// suite's and never an answer).
std::optional<Found<ReceivingLocationRecord>> find_receiving_location(Module& m, std::int16_t location_no);

}  // namespace qk
