#pragma once

// Whole record files as the upgrades handle them: read completely before
// anything is written, and built completely in memory so that the new file
// replaces the old in one step.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/record_file.h"

namespace qk {

// The bytes of a file holding the records one after the other.
template <typename R>
std::vector<std::uint8_t> file_image(const std::vector<R>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * R::size);
    for (const R& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    return bytes;
}

// What the key of a record says about it: a record is free when its key is
// empty, and record 0 of a file is reserved by a key beginning with the
// byte 1, which no entry can produce.
enum class KeyKind { empty, reserved, entered };
inline KeyKind key_kind(std::string_view key) {
    if (key.empty()) return KeyKind::empty;
    return key[0] == '\x01' ? KeyKind::reserved : KeyKind::entered;
}

// What a file of the current release that an upgrade would write already
// holds: nothing the user entered (missing, empty, or only reserved and
// free records), entered data, or something that cannot be read.
enum class ExistingFile { replaceable, holds_data, unreadable };

template <typename R, typename KeyOf>
ExistingFile existing_file(const std::string& path, KeyOf key_of) {
    auto file = RecordFile<R>::open(path, File::Mode::read);
    if (!file) {
        struct stat st {};
        return ::stat(resolve_case_insensitive(path).c_str(), &st) == 0 ? ExistingFile::unreadable
                                                                        : ExistingFile::replaceable;
    }
    for (std::int32_t n = 0; n < file->count(); ++n) {
        const std::optional<R> record = file->read(n);
        if (!record) return ExistingFile::unreadable;
        if (key_kind(key_of(*record)) == KeyKind::entered) return ExistingFile::holds_data;
    }
    return ExistingFile::replaceable;
}

}  // namespace qk
