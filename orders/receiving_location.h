#pragma once

#include <cstdint>

#include "frame/module.h"
#include "orders/receiving_location_record.h"

namespace qk {

inline constexpr char receiving_location_file[] = "QKRL.DAT";

// Record number of the first record of QKRL.DAT from record 1 whose
// location_no equals the number, 0 when none (record 0 is the suite's and
// never an answer). location is left holding that record (or the last one
// read).
std::int16_t find_receiving_location(Module& m, std::int16_t location_no, ReceivingLocationRecord& location);

}  // namespace qk
