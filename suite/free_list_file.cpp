/*
 * Puts the reserved entry ahead of the given record numbers and writes the result as a record
 * file; with no numbers given, the reserved entry still goes out.
 */
#include "suite/free_list_file.h"

#include "suite/record_io.h"

namespace qk::suite {

std::vector<FreeRecordEntry> make_free_list(const std::vector<std::int16_t>& free_records) {
    std::vector<FreeRecordEntry> list{FreeRecordEntry::reserved()};
    for (std::int16_t n : free_records) list.push_back(FreeRecordEntry::make(n, 0));
    return list;
}

void write_free_list(const std::string& path, const std::vector<std::int16_t>& free_records) {
    write_records(path, make_free_list(free_records));
}

}  // namespace qk::suite
