#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "suite/record_io.h"

namespace qk::suite {

// The records one after the other, as a file holds them.
template <typename Record>
std::vector<std::uint8_t> bytes_of(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const auto& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    return bytes;
}

// Replaces the whole file through a temporary file and a rename: a program
// reading it sees the old records or the new ones, never a mix, and a
// failed write leaves the old file. SuiteError when it cannot be written.
template <typename Record>
void replace_records(const std::string& path, const std::vector<Record>& records) {
    if (!atomic_rewrite(path, bytes_of(records))) throw SuiteError("cannot write " + path);
}

}  // namespace qk::suite
