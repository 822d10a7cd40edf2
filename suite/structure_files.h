#pragma once

#include "orders/structure_records.h"

namespace qk::suite {

// Record 0 of QKPS.DAT: a link that is never free (both item numbers at
// their largest) and on no list, so that link number 0 means "none".
StructureLinkRecord reserved_structure_link();

}  // namespace qk::suite
