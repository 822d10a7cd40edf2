/*
 * Turns location specs into fixed records and writes them as one file. A location's place in the
 * vector decides its record number; its location_no is stored as given and not checked against
 * that place.
 */
#include "suite/location_file.h"

#include "suite/record_io.h"

namespace qk::suite {

ReceivingLocationRecord make_location(const LocationSpec& s) {
    ReceivingLocationRecord r;
    r.set_name1(s.name1);
    r.set_name2(s.name2);
    r.set_street(s.street);
    r.set_city_st(s.city_st);
    r.set_zip(s.zip);
    r.set_location_no(s.location_no);
    return r;
}

void write_receiving_locations(const std::string& data_dir, const std::vector<LocationSpec>& locations) {
    // Starts with one default record as record 0, so the first location lands in record 1.
    std::vector<ReceivingLocationRecord> records(1);
    for (const auto& l : locations) records.push_back(make_location(l));
    write_records(in_dir(data_dir, ReceivingLocationRecord::file_name), records);
}

}  // namespace qk::suite
