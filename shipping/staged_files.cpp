/*
 * Keeps a shipment's changes in memory and replays them on request. Staging updates two things:
 * the latest image per record, which later reads see, and a log in call order, which commit
 * follows. The images taken before the first change are what a failed commit writes back. Record
 * numbers, counts and offsets all derive from the record size given when a file is first opened.
 */
#include "shipping/staged_files.h"

#include <algorithm>
#include <set>

#include "platform/file.h"

namespace qk {

// The count is whole records only: 100 bytes of 32-byte records count as 3. The limit is applied
// in 64 bits, before the cast, so that a huge file cannot overflow the 32-bit count.
StagedFile::StagedFile(StagedFiles& owner, File file, std::string name, std::size_t record_size, bool writable)
    : owner_(owner),
      file_(std::move(file)),
      name_(std::move(name)),
      record_size_(record_size),
      writable_(writable),
      count_on_disk_(static_cast<std::int32_t>(
          std::min<std::uint64_t>(file_.size() / record_size_, static_cast<std::uint64_t>(max_record_number) + 1))),
      count_(count_on_disk_) {}

bool StagedFile::read_bytes(std::int32_t n, std::span<std::uint8_t> into) const {
    if (n < 0 || n >= count_) return false;
    // The staged image must win over the disk, which still holds the old record until commit. It
    // also serves records past the old end, which the disk does not have.
    if (auto at = staged_.find(n); at != staged_.end()) {
        std::copy(at->second.begin(), at->second.end(), into.begin());
        return true;
    }
    return file_.read_at(offset_of(n), into) == record_size_;
}

void StagedFile::stage(std::int32_t n, std::span<const std::uint8_t> bytes) {
    if (!writable_) throw ShipmentStop{ShipmentStop::Why::cannot_open, name_};
    if (n < 0 || n > count_ || n >= max_record_number) throw ShipmentStop{ShipmentStop::Why::damaged_chain, name_, n};
    // Only the first staging of a record saves its old image. Nothing is written before commit, so
    // the disk still holds the original at this point.
    if (n < count_on_disk_ && !before_.contains(n)) {
        std::vector<std::uint8_t> old(record_size_);
        file_.read_at(offset_of(n), old);
        before_.emplace(n, std::move(old));
    }
    staged_[n].assign(bytes.begin(), bytes.end());
    // With 10 records, staging number 10 makes the count 11, and the next new record is number 11.
    if (n == count_) ++count_;
    // The log keeps its own copy of the bytes, so a record staged twice is written twice, each
    // time with the content it had then.
    owner_.log_.push_back({this, n, staged_[n], {}});
}

StagedFile& StagedFiles::open(const std::string& name, std::size_t record_size, bool writable) {
    for (const auto& f : files_) {
        if (f->name() != name) continue;
        // A file already open for update also serves a read-only request, but not the other way
        // round; a file needed for both must be asked for as writable first.
        if (writable && !f->writable_) throw ShipmentStop{ShipmentStop::Why::cannot_open, name};
        return *f;
    }
    auto opened = File::open(m_.folder().file(name), writable ? File::Mode::update : File::Mode::read);
    if (!opened) throw ShipmentStop{ShipmentStop::Why::cannot_open, name};
    // Held by pointer because the log and the typed views keep the address of a StagedFile, which
    // must not move when this vector grows.
    files_.push_back(
        std::unique_ptr<StagedFile>(new StagedFile(*this, std::move(*opened), name, record_size, writable)));
    return *files_.back();
}

void StagedFiles::rewrite_whole_file(const std::string& name, std::span<const std::uint8_t> old_bytes,
                                     std::span<const std::uint8_t> new_bytes) {
    // A second rewrite of the same file leaves the first old content in place, while each new
    // content is logged.
    whole_files_.try_emplace(name, WholeFile{std::vector<std::uint8_t>(old_bytes.begin(), old_bytes.end())});
    log_.push_back({nullptr, 0, std::vector<std::uint8_t>(new_bytes.begin(), new_bytes.end()), name});
}

bool StagedFiles::make(const Write& w) {
    if (w.file == nullptr) return atomic_rewrite(resolve_case_insensitive(m_.folder().file(w.whole_file)), w.bytes);
    return w.file->file_.write_at(w.file->offset_of(w.rec), w.bytes);
}

std::optional<StagedFiles::Failure> StagedFiles::commit() {
    for (std::size_t i = 0; i < log_.size(); ++i) {
        if (make(log_[i])) continue;
        const std::string failed = log_[i].file ? log_[i].file->name() : log_[i].whole_file;
        // The failing write is counted too: if the write at index 2 fails, three are taken back.
        return Failure{failed, take_back(i + 1)};
    }
    return std::nullopt;
}

// Puts back what the first `done` writes changed (the last of them may
// have been half made): each record its old image, each file its old
// length, each whole file its old content. True when all of it worked.
bool StagedFiles::take_back(std::size_t done) {
    bool restored = true;
    // Sets, so that a record or file written several times is put back once, straight to its
    // original state.
    std::set<std::pair<StagedFile*, std::int32_t>> records;
    std::set<StagedFile*> grown;
    std::set<std::string> whole;
    for (std::size_t i = 0; i < done; ++i) {
        const Write& w = log_[i];
        if (w.file == nullptr)
            whole.insert(w.whole_file);
        else if (w.rec < w.file->count_on_disk_)
            records.emplace(w.file, w.rec);
        else
            grown.insert(w.file);
    }
    for (const auto& [file, rec] : records) {
        const std::vector<std::uint8_t>& old = file->before_.at(rec);
        // The write stands before the && so that it is still attempted after an earlier one
        // failed.
        restored = file->file_.write_at(file->offset_of(rec), old) && restored;
    }
    // One cut removes all added records: a file that had 10 records of 32 bytes goes back to 320
    // bytes.
    for (StagedFile* file : grown) restored = file->file_.truncate(file->offset_of(file->count_on_disk_)) && restored;
    for (const std::string& name : whole) {
        restored = atomic_rewrite(resolve_case_insensitive(m_.folder().file(name)), whole_files_.at(name).old_bytes) &&
                   restored;
    }
    return restored;
}

}  // namespace qk
