#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qk {

// The printer stream. The destination (QK_PRINTER at start) is a file path
// (bytes are appended) or "|command" (the bytes are piped to the command,
// e.g. "|lp -o raw"). Empty: no printer is connected.
//
// Nothing here waits for ever on the destination: a file is opened without
// blocking (a FIFO nobody reads is a printer that is not there), and while
// a destination will not take the bytes, or a print command does not end,
// the abort check is asked every tenth of a second; when it says so, the
// job is given up.
class Printer {
public:
    static constexpr std::uint8_t status_ready = 0x90;       // not busy, selected
    static constexpr std::uint8_t status_paper_out = 0x38;   // paper out, selected, I/O error
    static constexpr std::uint8_t status_io_error = 0x08;    // no printer to be had

    // forced_status (QK_PRINTER_STATUS at start), when a number, is the
    // status byte whatever the destination.
    Printer(std::string destination, std::string forced_status);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The status byte of the printer port: the forced one, else
    // ready when the destination can be opened, else an I/O error.
    std::uint8_t status();

    // Bytes of the current job; after a failure the rest of the job is
    // dropped.
    void write(std::string_view bytes);
    void put(char byte) { write(std::string_view(&byte, 1)); }
    // True once some byte of the current job could not be handed on (the
    // report stops).
    bool job_failed() const { return !failure_.empty(); }
    // Hands everything written so far on to the destination. False when
    // some byte of the current job could not be handed on (the destination
    // could not be opened, a write failed, the user gave the job up).
    bool flush();
    // The end of a print job: everything written so far reaches the
    // destination and a print command is waited for. False when the job
    // failed, its end included (a print command that ended with an error);
    // last_failure() then says why. The next write starts a new job.
    bool end_job();
    // Why the job last ended failed, in the system's words; empty when it
    // was printed.
    const std::string& last_failure() const { return last_failure_; }

    // Asked while the printer keeps the program waiting: true gives the
    // job up. Set by the screen layer (Esc typed); unset, nothing is given
    // up.
    void set_abort_check(std::function<bool()> check) { abort_check_ = std::move(check); }

    const std::string& destination() const { return destination_; }

private:
    bool open_job();
    void fail(std::string text);
    void hand_on();
    bool wait_writable();
    void close_job();
    void wait_for_command();

    std::string destination_;
    std::string forced_status_;
    std::function<bool()> abort_check_;
    int fd_ = -1;               // the open file or the pipe to the command
    pid_t command_ = -1;        // the print command of the job, while it runs
    bool in_job_ = false;       // a job has been started (and not ended)
    std::string failure_;       // why the current job failed
    std::string last_failure_;  // why the job last ended failed
    // Bytes not yet handed to the destination: a printed customer file is
    // megabytes, written in large pieces rather than line by line.
    std::string pending_;
};

}  // namespace qk
