#pragma once

// Reading a record file front to back in blocks, for the sequential scans of
// the order files (free records, orders by number, the sorted headers).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/record_file.h"

namespace qk {

// Calls visit(n, record) for records from..last of the file in ascending
// order, never past record 32767, until visit returns true. Returns the
// record number at which visit stopped, or -1 when it never did.
template <typename Record, typename Visit>
std::int32_t scan_records(RecordFile& file, std::int32_t from, Visit visit) {
    constexpr std::int32_t block_records = 1024;
    const std::int32_t count = std::min(file.count(), max_record_number + 1);
    std::vector<std::uint8_t> block;
    Record record;
    for (std::int32_t first = std::max(from, 0); first < count; first += block_records) {
        const std::int32_t n = std::min(block_records, count - first);
        block.resize(static_cast<std::size_t>(n) * Record::size);
        const std::size_t got = file.file().read_at(file.offset_of(first), block);
        const std::int32_t whole = static_cast<std::int32_t>(got / Record::size);
        for (std::int32_t i = 0; i < whole; ++i) {
            std::copy_n(block.begin() + static_cast<std::size_t>(i) * Record::size, Record::size,
                        record.bytes().begin());
            if (visit(first + i, record)) return first + i;
        }
        if (whole < n) break;
    }
    return -1;
}

}  // namespace qk
