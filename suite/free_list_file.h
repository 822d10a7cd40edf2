#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/free_list.h"

namespace qk::suite {

// A free-record list: entry 0 { -1, 1 }, then { n, 0 } for each free record
// given, in the order given.
std::vector<FreeRecordEntry> make_free_list(const std::vector<std::int16_t>& free_records);
void write_free_list(const std::string& path, const std::vector<std::int16_t>& free_records);

}  // namespace qk::suite
