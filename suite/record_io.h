#pragma once

// The suite's file writers over the typed record file: a file they cannot
// write is reported by throwing. They are used by tests and by the qksuite
// program, never by the module.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace qk::suite {

struct SuiteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename R>
RecordFile<R> open_records(const std::string& path, File::Mode mode) {
    auto file = RecordFile<R>::open(path, mode);
    if (!file) throw SuiteError((mode == File::Mode::create ? "cannot create " : "cannot open ") + path);
    return std::move(*file);
}

// Writes the records one after the other as the whole new content of the
// file (record n at n * size).
template <typename R>
void write_records(const std::string& path, const std::vector<R>& records) {
    if (!open_records<R>(path, File::Mode::create).write(0, records)) throw SuiteError("cannot write " + path);
}

// Every whole record of the file; a partial last record is left out.
template <typename R>
std::vector<R> read_records(const std::string& path) {
    return open_records<R>(path, File::Mode::read).read_all();
}

// Record n of an existing file, written in place (or past the end).
template <typename R>
void write_record_at(const std::string& path, std::int32_t n, const R& record) {
    if (!open_records<R>(path, File::Mode::update).write(n, record)) throw SuiteError("cannot write " + path);
}

// A host path inside a folder.
inline std::string in_dir(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace qk::suite
