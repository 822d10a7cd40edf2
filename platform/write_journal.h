#pragma once

// The writes of one change that must go in whole or not at all (an order
// with its lines and totals, a line with its item and the order's totals).
// While a unit is open, every file opened for updating through the module
// notes here, before each write, the bytes it is about to replace; when a
// write fails, roll_back() puts the noted bytes back, newest first, and
// cuts off what was added at the end of a file, so the files are as they
// were before the change.
//
// The writes of a change may lie in several locked sections, with the lock
// given back in between: a record that another program wrote since is left
// as that program wrote it (and roll_back says the change could not be put
// back whole), and a record added at the end that another record now
// follows is emptied instead of cut off.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qk {

class File;

class WriteJournal {
public:
    WriteJournal() = default;
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    // A unit of writes; units nest, and the writes are kept until the
    // outermost one ends. A unit left by an exception (the module left
    // after a damaged chain or a failed write) takes its writes back.
    class Unit {
    public:
        explicit Unit(WriteJournal& journal);
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;
        ~Unit();

    private:
        WriteJournal& journal_;
        int exceptions_;
    };

    bool recording() const { return depth_ > 0; }
    // Called by the file at path before it writes the bytes at the offset.
    void note(const std::string& path, const File& file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // The write noted last did not go through (or went through in part).
    void note_failed();
    // Puts back every write noted since the outermost unit began, newest
    // first, and forgets them; false when some record could not be put back.
    bool roll_back();

private:
    struct Write {
        std::string path;
        std::uint64_t offset = 0;
        std::uint64_t old_size = 0;          // the file's size before the write
        std::vector<std::uint8_t> old_bytes;  // the bytes in place before it (none past the old end)
        std::vector<std::uint8_t> new_bytes;
        bool failed = false;
        bool old_bytes_read = true;
    };
    bool put_back(const Write& w);

    int depth_ = 0;
    std::vector<Write> writes_;
};

}  // namespace qk
