/*
 * Keeps an undo log of file writes: note() stores the old and new bytes ahead of a write,
 * note_failed() marks the newest entry, and roll_back() undoes the entries through put_back(),
 * which reopens each file by its path. Units count the nesting depth, and the log is emptied when
 * that returns to zero.
 */
#include "platform/write_journal.h"

#include <algorithm>
#include <exception>

#include "platform/file.h"

namespace qk {

WriteJournal::Unit::Unit(WriteJournal& journal) : journal_(journal), exceptions_(std::uncaught_exceptions()) {
    ++journal_.depth_;
}

WriteJournal::Unit::~Unit() {
    // A higher count than at construction means an exception is leaving this very unit; one
    // already in flight when the unit began does not count. Rolling back an inner unit also takes
    // back the writes of the units around it.
    if (std::uncaught_exceptions() > exceptions_) journal_.roll_back();
    if (--journal_.depth_ == 0) journal_.writes_.clear();
}

void WriteJournal::note(const std::string& path, const File& file, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) {
    Write w;
    w.path = path;
    w.offset = offset;
    w.old_size = file.size();
    w.new_bytes.assign(bytes.begin(), bytes.end());
    if (offset < w.old_size) {
        // Writing 10 bytes at offset 95 of a 100-byte file keeps only the 5 old bytes from 95 to
        // 99.
        w.old_bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), w.old_size - offset)));
        w.old_bytes_read = file.read_at(offset, w.old_bytes) == w.old_bytes.size();
    }
    writes_.push_back(std::move(w));
}

void WriteJournal::note_failed() {
    if (!writes_.empty()) writes_.back().failed = true;
}

bool WriteJournal::roll_back() {
    bool whole = true;
    // put_back() stands before the && so that the older writes are still put back after one has
    // failed.
    for (auto w = writes_.rbegin(); w != writes_.rend(); ++w) whole = put_back(*w) && whole;
    writes_.clear();
    return whole;
}

// A write that did not fail is taken back only while its bytes are still
// there: otherwise another program has written the record since.
bool WriteJournal::put_back(const Write& w) {
    if (!w.old_bytes_read) return false;
    auto file = File::open(w.path, File::Mode::update);
    if (!file) return false;
    const std::uint64_t end = w.offset + w.new_bytes.size();
    if (!w.failed) {
        std::vector<std::uint8_t> now(w.new_bytes.size());
        if (file->read_at(w.offset, now) != now.size() || now != w.new_bytes) return false;
    }
    if (!w.old_bytes.empty() && !file->write_at(w.offset, w.old_bytes)) return false;
    if (end <= w.old_size) return true;
    // Added at the end: cut off while nothing follows it, emptied otherwise.
    if (file->size() <= end) return file->truncate(w.old_size);
    const std::uint64_t from = std::max(w.offset, w.old_size);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(end - from), 0);
    return file->write_at(from, zeros);
}

}  // namespace qk
