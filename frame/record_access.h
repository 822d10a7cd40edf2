#pragma once

// Opening the module's files; a name without a folder is taken from the
// module's folder. Every open that fails goes to open_failed:
// the "Can't open" message, a key, and the return to the suite's main
// program (LeaveModule). So these never return an unopened file. Without a
// path a record type's file is opened by its own name.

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

}  // namespace qk
