#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/file.h"

namespace qk {

// The largest record number of any record file: record numbers are int16.
inline constexpr std::int32_t max_record_number = 32767;

// A file of fixed-size records of type R without a header: record n lies at
// byte n * R::size (64-bit arithmetic, so every legal n is reached
// exactly). R holds nothing but its R::size bytes, so records are read and
// written straight from and into arrays of them. The file is closed when
// the object goes.
template <typename R>
class RecordFile {
    static_assert(sizeof(R) == R::size && alignof(R) == 1 && std::is_trivially_copyable_v<R>,
                  "a record holds its bytes only");

public:
    // read: read only; update: read and write, the file must exist;
    // create: created if missing and truncated to 0 bytes. Nothing when
    // the file cannot be opened.
    static std::optional<RecordFile> open(const std::string& path, File::Mode mode) {
        auto file = File::open(path, mode);
        if (!file) return std::nullopt;
        return RecordFile(std::move(*file));
    }

    // The number of whole records in the file.
    std::int32_t count() const {
        const std::uint64_t n = file_.size() / R::size;
        return static_cast<std::int32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::int32_t>::max()));
    }
    // Records beyond number 32767 cannot be named by a record number: the
    // records a scan or a search can reach.
    std::int32_t addressable_count() const { return std::min(count(), max_record_number + 1); }

    // Record n; nothing when n is negative or the record lies (partly)
    // beyond the end of the file.
    std::optional<R> read(std::int32_t n) const {
        if (n < 0) return std::nullopt;
        R record;
        if (file_.read_at(offset_of(n), record.bytes()) != R::size) return std::nullopt;
        return record;
    }
    // Writes record n; false when n is negative (a damaged link would land
    // far beyond the end) or the write fails.
    bool write(std::int32_t n, const R& record) { return write(n, std::span<const R>(&record, 1)); }
    // Writes the records one after the other from record n on, in one write.
    bool write(std::int32_t n, std::span<const R> records) {
        if (n < 0) return false;
        if (records.empty()) return true;
        return file_.write_at(offset_of(n), as_bytes(records));
    }
    // Writes the record at the end of the file and returns its number, or
    // nothing when the file already holds the largest number of records
    // (nothing is written then) or the write fails.
    std::optional<std::int32_t> append(const R& record) {
        const std::int32_t n = count();
        if (n >= max_record_number) return std::nullopt;
        if (!write(n, record)) return std::nullopt;
        return n;
    }
    // True when a record can still be added: a file that already holds
    // 32767 records refuses a new one.
    bool has_room() const { return count() < max_record_number; }
    // Cuts the file to its first `records` records (an append taken back).
    bool truncate(std::int32_t records) {
        return records >= 0 && file_.truncate(static_cast<std::uint64_t>(records) * R::size);
    }

    // Every whole record of the file, in file order.
    std::vector<R> read_all() const {
        std::vector<R> records(static_cast<std::size_t>(count()));
        const std::size_t got = file_.read_at(0, as_writable_bytes(std::span<R>(records)));
        records.resize(got / R::size);
        return records;
    }

    // The records from record `from` on, in file order, read in blocks;
    // never past record 32767, and ending early at a short read.
    //     for (const auto& [rec, record] : file.scan(1)) ...
    class Scan;
    Scan scan(std::int32_t from = 0) const { return Scan(*this, from); }

    std::uint64_t offset_of(std::int32_t n) const { return static_cast<std::uint64_t>(n) * R::size; }
    File& file() { return file_; }
    const File& file() const { return file_; }

private:
    explicit RecordFile(File file) : file_(std::move(file)) {}
    static std::span<const std::uint8_t> as_bytes(std::span<const R> records) {
        return {reinterpret_cast<const std::uint8_t*>(records.data()), records.size() * R::size};
    }
    static std::span<std::uint8_t> as_writable_bytes(std::span<R> records) {
        return {reinterpret_cast<std::uint8_t*>(records.data()), records.size() * R::size};
    }

    File file_;
};

template <typename R>
class RecordFile<R>::Scan {
public:
    // One record of the scan with its number.
    struct Entry {
        std::int32_t rec;
        const R& record;
    };
    // Walks the block in memory; the scan reads the next block when the
    // iterator reaches the end of one.
    class iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(Scan* scan) : scan_(scan) { scan_->first_block(*this); }
        Entry operator*() const { return {rec_, *at_}; }
        iterator& operator++() {
            ++rec_;
            if (++at_ == end_) scan_->next_block(*this);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return at_ == end_; }

    private:
        friend class Scan;
        Scan* scan_ = nullptr;
        const R* at_ = nullptr;
        const R* end_ = nullptr;
        std::int32_t rec_ = 0;
    };

    Scan(const RecordFile& file, std::int32_t from)
        : file_(file), from_(std::max(from, 0)), end_(file.addressable_count()) {}
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    iterator begin() { return iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    // A customer file of 32767 records is 9 MB: it is read in blocks of
    // about this size rather than a read per record.
    static constexpr std::size_t block_bytes = 256 * 1024;
    static constexpr std::int32_t block_records =
        static_cast<std::int32_t>(std::max<std::size_t>(1, block_bytes / R::size));

    void first_block(iterator& it) { load(it, from_); }
    void next_block(iterator& it) { load(it, it.rec_); }
    // Reads the block from record `first` on into memory and points the
    // iterator at it; at the end of the scan the iterator is at its end.
    void load(iterator& it, std::int32_t first) {
        it.rec_ = first;
        it.at_ = it.end_ = nullptr;
        if (first >= end_) return;
        const std::int32_t want = std::min(block_records, end_ - first);
        if (block_.size() < static_cast<std::size_t>(want)) block_.resize(static_cast<std::size_t>(want));
        const std::size_t bytes = file_.file().read_at(
            file_.offset_of(first), as_writable_bytes(std::span<R>(block_.data(), static_cast<std::size_t>(want))));
        const auto got = static_cast<std::int32_t>(bytes / R::size);
        // A short read is the end of the file.
        if (got < want) end_ = first + got;
        if (got == 0) return;
        it.at_ = block_.data();
        it.end_ = block_.data() + got;
    }

    const RecordFile& file_;
    std::int32_t from_;
    std::int32_t end_;
    std::vector<R> block_;
};

}  // namespace qk
