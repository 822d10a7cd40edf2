#pragma once

// Opening the module's files; a name without a folder is taken from the
// module's folder. Every open that fails goes to open_failed:
// the "Can't open" message, a key, and the return to the suite's main
// program (LeaveModule). So these never return an unopened file.

#include <string>

#include "frame/module.h"
#include "platform/record_file.h"

namespace qk {

RecordFile open_read(Module& m, const std::string& path, std::size_t record_size);
RecordFile open_update(Module& m, const std::string& path, std::size_t record_size);
RecordFile create_file(Module& m, const std::string& path, std::size_t record_size);
[[noreturn]] void open_failed(Module& m, const std::string& path);

// The record type's own size.
template <typename Record>
RecordFile open_read(Module& m, const std::string& path) { return open_read(m, path, Record::size); }
template <typename Record>
RecordFile open_update(Module& m, const std::string& path) { return open_update(m, path, Record::size); }
template <typename Record>
RecordFile create_file(Module& m, const std::string& path) { return create_file(m, path, Record::size); }

}  // namespace qk
