#pragma once

// Record files built and read by tests, past the module, through the typed
// record file. A file that cannot be opened or written fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace qk::test {

template <typename R>
RecordFile<R> record_file(const std::string& path, File::Mode mode) {
    auto file = RecordFile<R>::open(path, mode);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        file = RecordFile<R>::open("/dev/null", File::Mode::read);
    }
    return std::move(*file);
}

// The whole new content of the file: the records from record 0 on.
template <typename R>
void write_records_file(const std::string& path, const std::vector<R>& records) {
    EXPECT_TRUE(record_file<R>(path, File::Mode::create).write(0, records)) << path;
}

// Record n of an existing file, written in place (or past the end).
template <typename R>
void put_record(const std::string& path, std::int32_t n, const R& record) {
    EXPECT_TRUE(record_file<R>(path, File::Mode::update).write(n, record)) << path << " record " << n;
}

// Record n of the file; a zero record (and a failure) when there is none.
template <typename R>
R record_at(const std::string& path, std::int32_t n) {
    const auto record = record_file<R>(path, File::Mode::read).read(n);
    EXPECT_TRUE(record) << path << " record " << n;
    return record.value_or(R{});
}

// Every whole record of the file.
template <typename R>
std::vector<R> records_in(const std::string& path) {
    return record_file<R>(path, File::Mode::read).read_all();
}

// The bytes of a record as a string, to build or compare files.
template <typename R>
std::string bytes_of(const R& r) {
    return std::string(reinterpret_cast<const char*>(r.bytes().data()), R::size);
}

// The records one after the other, as a file holds them.
template <typename R>
std::string file_of(const std::vector<R>& records) {
    std::string bytes;
    for (const R& r : records) bytes += bytes_of(r);
    return bytes;
}

// Record n of a file's bytes (read before, to compare a file with what it
// was); a zero record (and a failure) when the bytes hold no record n.
template <typename R>
R record_in(const std::string& file_bytes, std::int32_t n) {
    R r;
    const std::size_t at = static_cast<std::size_t>(n) * R::size;
    if (n < 0 || at + R::size > file_bytes.size()) {
        ADD_FAILURE() << "no record " << n << " in " << file_bytes.size() << " bytes";
        return r;
    }
    std::copy_n(file_bytes.begin() + static_cast<std::ptrdiff_t>(at), R::size, r.bytes().begin());
    return r;
}

}  // namespace qk::test
