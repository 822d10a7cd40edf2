#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file.h"

namespace qk {

// The largest record number of any record file: record numbers are int16.
inline constexpr std::int32_t max_record_number = 32767;

// A file of fixed-size records without a header: record n lies at byte
// n * size. Opened per operation and closed when the object goes.
class RecordFile {
public:
    static std::optional<RecordFile> open(const std::string& path, File::Mode mode, std::size_t record_size);

    // The number of whole records in the file.
    std::int32_t count() const { return static_cast<std::int32_t>(file_.size() / record_size_); }

    // Reads record n; false when n is negative or the record lies (partly)
    // beyond the end of the file, in which case the record is left as it was.
    template <typename Record>
    bool read(std::int32_t n, Record& record) const {
        static_assert(Record::size > 0);
        if (n < 0) return false;
        std::array<std::uint8_t, Record::size> buffer;
        if (file_.read_at(offset_of(n), buffer) != Record::size) return false;
        record.bytes() = buffer;
        return true;
    }
    template <typename Record>
    bool write(std::int32_t n, const Record& record) {
        // A negative number (a damaged link) would land far beyond the end.
        if (n < 0) return false;
        return file_.write_at(offset_of(n), record.bytes());
    }
    // Writes the record at the end of the file and returns its number, or
    // nothing when the file already holds the largest number of records.
    template <typename Record>
    std::optional<std::int32_t> append(const Record& record) {
        std::int32_t n = count();
        if (n >= max_record_number) return std::nullopt;
        if (!write(n, record)) return std::nullopt;
        return n;
    }
    // True when a record can still be added: a file that already holds
    // 32767 records refuses a new one.
    bool has_room() const { return count() < max_record_number; }

    std::uint64_t offset_of(std::int32_t n) const {
        return static_cast<std::uint64_t>(n) * record_size_;
    }
    File& file() { return file_; }

private:
    RecordFile(File file, std::size_t record_size) : file_(std::move(file)), record_size_(record_size) {}
    File file_;
    std::size_t record_size_;
};

inline std::optional<RecordFile> RecordFile::open(const std::string& path, File::Mode mode, std::size_t record_size) {
    auto file = File::open(path, mode);
    if (!file) return std::nullopt;
    return RecordFile(std::move(*file), record_size);
}

}  // namespace qk
