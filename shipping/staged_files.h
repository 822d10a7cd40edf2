#pragma once

// The writes of one shipment, held back until every one of them is known.
// Each file the shipment reads or changes is opened once, before anything
// is written, so a missing or read-only file is found while nothing has
// changed yet. Reads see the writes staged so far, as if they had been
// made; commit() then makes the writes in the order they were staged. When
// one of them fails, the records already written are put back as they were
// (records added at the end are cut off again), so the files end up either
// all changed or all as they were.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/file.h"
#include "platform/record_file.h"

namespace qk {

// Why a shipment stopped before writing anything. Thrown while the writes
// are being worked out, and reported once the data lock is given back (the
// reports wait for a key, and the lock is never held across a key).
struct ShipmentStop {
    enum class Why {
        cannot_open,    // a file is missing, or cannot be written
        damaged_chain,  // a link points outside its file, at a free record or at another owner's record
        file_full,      // the file holds 32767 records already
        not_set_up,     // an invoice file without its record 0
        changed,        // another user changed the order since it was shown
    };
    Why why;
    std::string file;
    std::int32_t link = 0;
};

class StagedFiles;

// One record file of the shipment, as bytes; Staged<R> is the typed view
// the shipment works with.
class StagedFile {
public:
    const std::string& name() const { return name_; }
    // The records of the file, those staged past its end included.
    std::int32_t count() const { return count_; }

private:
    friend class StagedFiles;
    template <typename R>
    friend class Staged;
    StagedFile(StagedFiles& owner, File file, std::string name, std::size_t record_size, bool writable);

    // Record n as the staged writes leave it; false (the bytes left as they
    // were) when n lies outside the file.
    bool read_bytes(std::int32_t n, std::span<std::uint8_t> into) const;
    // Stages record n; n = count() adds a record at the end. A number
    // further out, or below 0, stops the shipment as a damaged link.
    void stage(std::int32_t n, std::span<const std::uint8_t> bytes);
    std::uint64_t offset_of(std::int32_t n) const { return static_cast<std::uint64_t>(n) * record_size_; }

    StagedFiles& owner_;
    // Reading a record does not change the file.
    mutable File file_;
    std::string name_;
    std::size_t record_size_;
    bool writable_;
    std::int32_t count_on_disk_;
    std::int32_t count_;
    // The latest staged image of each record written, and the image the
    // file held before (none for records past the old end).
    std::map<std::int32_t, std::vector<std::uint8_t>> staged_;
    std::map<std::int32_t, std::vector<std::uint8_t>> before_;
};

// The records R of one staged file, read and written as a RecordFile<R>
// would, the staged writes seen by every read.
template <typename R>
class Staged {
public:
    explicit Staged(StagedFile& file) : file_(&file) {}

    const std::string& name() const { return file_->name(); }
    std::int32_t count() const { return file_->count(); }
    // Record n; nothing when n lies outside the file.
    std::optional<R> read(std::int32_t n) const {
        R record;
        if (!file_->read_bytes(n, record.bytes())) return std::nullopt;
        return record;
    }
    void write(std::int32_t n, const R& record) { file_->stage(n, record.bytes()); }
    // Stages a new record at the end and returns its number; a file that
    // holds 32767 records already stops the shipment.
    std::int32_t append(const R& record) {
        const std::int32_t n = count();
        if (n >= max_record_number) throw ShipmentStop{ShipmentStop::Why::file_full, name()};
        write(n, record);
        return n;
    }

private:
    StagedFile* file_;
};

// A chain's neighbours as the list descriptor reads and writes them.
template <typename R>
struct StagedNeighbours {
    Staged<R> file;
    R read(std::int16_t n) const { return file.read(n).value_or(R{}); }
    void write(std::int16_t n, const R& record) { file.write(n, record); }
};

class StagedFiles {
public:
    explicit StagedFiles(Module& m) : m_(m) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The file of the module's folder, opened once: for reading and writing
    // (file), or for reading only (read_only). A file that cannot be
    // opened that way stops the shipment.
    template <typename R>
    Staged<R> file(const std::string& name = R::file_name) {
        return Staged<R>(open(name, R::size, true));
    }
    template <typename R>
    Staged<R> read_only(const std::string& name = R::file_name) {
        return Staged<R>(open(name, R::size, false));
    }

    // A small whole file (a configuration) rewritten in one step, staged
    // with the records; its old content comes back if the shipment fails.
    void rewrite_whole_file(const std::string& name, std::span<const std::uint8_t> old_bytes,
                            std::span<const std::uint8_t> new_bytes);

    // Makes the staged writes in order. On a failure the writes made so far
    // are taken back; the result names the file that failed and whether
    // everything could be put back.
    struct Failure {
        std::string file;
        bool restored = true;
    };
    std::optional<Failure> commit();

    // The number of writes staged so far.
    std::size_t staged_writes() const { return log_.size(); }

private:
    friend class StagedFile;
    struct Write {
        StagedFile* file = nullptr;  // none: a whole file
        std::int32_t rec = 0;
        std::vector<std::uint8_t> bytes;
        std::string whole_file;  // the whole file's name
    };
    struct WholeFile {
        std::vector<std::uint8_t> old_bytes;
    };
    StagedFile& open(const std::string& name, std::size_t record_size, bool writable);
    bool make(const Write& w);
    bool take_back(std::size_t done);

    Module& m_;
    std::vector<std::unique_ptr<StagedFile>> files_;
    std::vector<Write> log_;
    std::map<std::string, WholeFile> whole_files_;
};

}  // namespace qk
