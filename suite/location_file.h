#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/receiving_location.h"

namespace qk::suite {

struct LocationSpec {
    std::int16_t location_no = 1;
    std::string name1;
    std::string name2;
    std::string street;
    std::string city_st;
    std::string zip;
};

ReceivingLocationRecord make_location(const LocationSpec& spec);
// QKRL.DAT: an unused record 0 and the locations from record 1 on.
void write_receiving_locations(const std::string& data_dir, const std::vector<LocationSpec>& locations);

}  // namespace qk::suite
