#pragma once

// Opening the module's files; a name without a folder is taken from the
// module's folder. Every open that fails goes to open_failed:
// the "Can't open" message, a key, and the return to the suite's main
// program (LeaveModule). So these never return an unopened file. Without a
// path a record type's file is opened by its own name.

#include <span>
#include <string>
#include <utility>

#include "frame/module.h"
#include "platform/record_file.h"

namespace qk {

[[noreturn]] void open_failed(Module& m, const std::string& path);

template <typename R>
RecordFile<R> open_record_file(Module& m, const std::string& path, File::Mode mode) {
    auto file = RecordFile<R>::open(m.folder().file(path), mode);
    if (!file) open_failed(m, path);
    if (mode == File::Mode::update) file->file().record_writes_in(m.journal);
    return std::move(*file);
}

template <typename R>
RecordFile<R> open_read(Module& m, const std::string& path = R::file_name) {
    return open_record_file<R>(m, path, File::Mode::read);
}
template <typename R>
RecordFile<R> open_update(Module& m, const std::string& path = R::file_name) {
    return open_record_file<R>(m, path, File::Mode::update);
}
template <typename R>
RecordFile<R> create_file(Module& m, const std::string& path = R::file_name) {
    return open_record_file<R>(m, path, File::Mode::create);
}

// Writes the records as the whole of a file rebuilt from others (a
// free-record list): into a new file that replaces the old one only when
// it is complete, so a full disk leaves the old file whole. False, with
// the old file as it was, when any step fails.
template <typename R>
bool replace_record_file(Module& m, std::span<const R> records, const std::string& path = R::file_name) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(records.data()),
                                              records.size() * R::size);
    return atomic_rewrite(resolve_case_insensitive(m.folder().file(path)), bytes);
}

}  // namespace qk
