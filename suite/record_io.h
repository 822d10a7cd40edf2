#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qk::suite {

// The suite's file writers report a file they cannot write by throwing;
// they are used by tests and by the qksuite program, never by the module.
struct SuiteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the records one after the other as the whole new content of the
// file (record n at n * size).
template <typename Record>
void write_records(const std::string& path, const std::vector<Record>& records) {
    auto file = File::open(path, File::Mode::create);
    if (!file) throw SuiteError("cannot create " + path);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const auto& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    if (!bytes.empty() && !file->write_at(0, bytes)) throw SuiteError("cannot write " + path);
}

// Every whole record of the file; a partial last record is left out.
template <typename Record>
std::vector<Record> read_records(const std::string& path) {
    auto file = File::open(path, File::Mode::read);
    if (!file) throw SuiteError("cannot open " + path);
    std::vector<Record> records(file->size() / Record::size);
    for (std::size_t n = 0; n < records.size(); ++n)
        file->read_at(static_cast<std::uint64_t>(n) * Record::size, records[n].bytes());
    return records;
}

// Record n of an existing file, written in place (or past the end).
template <typename Record>
void write_record_at(const std::string& path, std::int32_t n, const Record& record) {
    auto file = File::open(path, File::Mode::update);
    if (!file) throw SuiteError("cannot open " + path);
    if (!file->write_at(static_cast<std::uint64_t>(n) * Record::size, record.bytes()))
        throw SuiteError("cannot write " + path);
}

// A host path inside a folder.
inline std::string in_dir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace qk::suite
