#pragma once

// The fault-injection seam of the file layer, for tests of the failure
// paths: the n-th write (or read) from the moment a plan is armed fails
// the way the plan says, as a full disk, an I/O error, a short write or a
// crash of the process would. Unarmed, the file layer only counts.
//
// This is process-wide on purpose: a fault must reach every file the code
// under test opens, however deep. Programs arm it only from their start
// options (main); nothing else in the module touches it.

#include <cstdint>

namespace qk::file_faults {

enum class Fault : std::uint8_t {
    none,
    io_error,     // fails with EIO, nothing written
    disk_full,    // fails with ENOSPC, nothing written
    short_write,  // half of the bytes written, then ENOSPC
    crash,        // half of the bytes written, then the process ends (exit code 86)
};

inline constexpr int crash_exit_code = 86;

struct Plan {
    // 1 = the first write (or read) after arming; 0 = never.
    std::uint64_t fail_write = 0;
    Fault write_fault = Fault::none;
    std::uint64_t fail_read = 0;
    Fault read_fault = Fault::none;
    // Every file is read-only, as to a user without write permission:
    // opens for updating or creating fail with EACCES (even for root, who
    // the permission bits do not stop).
    bool read_only_files = false;
    // How many writes in a row fail from fail_write on, as on a disk that
    // stays full: a failure and the write that would take it back.
    std::uint64_t failing_writes = 1;
};

// Arms a plan and restarts the counts.
void arm(const Plan& plan);
void disarm();
// Writes and reads done through the file layer since the last arm.
std::uint64_t writes_done();
std::uint64_t reads_done();

// Called by the file layer before every write and read: the fault to act
// out for this one, if any.
Fault next_write();
Fault next_read();
// True when an open for writing is to fail as on a read-only file.
bool writing_refused();

}  // namespace qk::file_faults
