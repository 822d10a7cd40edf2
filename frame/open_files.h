#pragma once

// The files of one menu operation (a report, a listing, an entry screen).
// A file that the operation reads again and again (the terms and sales tax
// file of every customer listed, the masters of every order line) is
// opened the first time it is needed, its name looked up once, and stays
// open until the operation's OpenFiles goes, at the end of the operation:
// no file is open while the menu is shown, and the next operation sees
// whatever another program changed meanwhile. A file that cannot be opened
// goes to open_failed, as every open of the module does.
//
// An operation that only reads (a report, a listing) says so: the records
// of each file it looks up one by one are then read once, in one piece,
// the first time one of them is needed, and found in memory afterwards.
//
//     OpenFiles files(m, OpenFiles::reads_only);
//     for (...) read_master_record(files, customer.terms_rec(), terms);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/module.h"
#include "frame/record_access.h"
#include "platform/record_file.h"

namespace qk {

class OpenFiles {
public:
    // Whether the operation writes while its files are open: one that
    // only reads may keep what it read.
    enum Use { reads_and_writes, reads_only };

    explicit OpenFiles(Module& m, Use use = reads_and_writes) : m_(m), use_(use) {}
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    Module& module() { return m_; }

    // Record n of the file opened in the mode (the file is opened even when
    // n is out of range); nothing when it lies beyond the end of the file.
    template <typename R>
    std::optional<R> record(std::int32_t n, File::Mode mode = File::Mode::read,
                            const std::string& path = R::file_name) {
        TypedSlot<R>& slot = slot_for<R>(path, mode);
        if (use_ == reads_and_writes) return slot.file.read(n);
        if (!slot.records) slot.records = slot.file.read_all();
        if (n < 0 || static_cast<std::size_t>(n) >= slot.records->size()) return std::nullopt;
        return (*slot.records)[static_cast<std::size_t>(n)];
    }

    // The file opened for reading (or already open for updating).
    template <typename R>
    const RecordFile<R>& read(const std::string& path = R::file_name) {
        return slot_for<R>(path, File::Mode::read).file;
    }
    // The file opened for reading and writing.
    template <typename R>
    RecordFile<R>& update(const std::string& path = R::file_name) {
        return slot_for<R>(path, File::Mode::update).file;
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        std::string path;
        File::Mode mode = File::Mode::read;
        const void* type = nullptr;
    };
    template <typename R>
    struct TypedSlot : Slot {
        explicit TypedSlot(RecordFile<R> f) : file(std::move(f)) {}
        RecordFile<R> file;
        // The file's records as first read, for an operation that only reads.
        std::optional<std::vector<R>> records;
    };
    // One address per record type tells the slots apart.
    template <typename R>
    static constexpr char type_tag = 0;

    // The file's slot, opened in the mode the first time. A file open for
    // updating serves reads too.
    template <typename R>
    TypedSlot<R>& slot_for(const std::string& path, File::Mode mode) {
        for (const auto& slot : slots_) {
            if (slot->type != &type_tag<R> || slot->path != path) continue;
            if (mode == File::Mode::update && slot->mode != File::Mode::update) continue;
            return static_cast<TypedSlot<R>&>(*slot);
        }
        auto slot = std::make_unique<TypedSlot<R>>(open_record_file<R>(m_, path, mode));
        slot->path = path;
        slot->mode = mode;
        slot->type = &type_tag<R>;
        TypedSlot<R>& added = *slot;
        slots_.push_back(std::move(slot));
        return added;
    }

    Module& m_;
    Use use_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace qk
