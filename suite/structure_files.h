#pragma once

#include <string>

#include "orders/structure_records.h"

namespace qk::suite {

// Record 0 of QKPS.DAT: a link that is never free (both item numbers at
// their largest) and on no list, so that link number 0 means "none".
StructureLinkRecord reserved_structure_link();

// An empty product structure: QKPS.DAT holding record 0 only and its free
// list QKPSPTR.DAT holding entry 0 only.
void write_empty_structure_files(const std::string& data_dir);

}  // namespace qk::suite
