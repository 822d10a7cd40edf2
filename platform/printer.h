#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace qk {

// The printer stream. The destination (QK_PRINTER at start) is a file path
// (bytes are appended) or "|command" (the bytes are piped to the command,
// e.g. "|lp -o raw"). Empty: no printer is connected.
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

    void write(std::string_view bytes);
    void put(char byte) { write(std::string_view(&byte, 1)); }
    // Hands everything written so far on to the destination. False when some
    // byte of the current job could not be handed on (the destination could
    // not be opened, a write or this flush failed).
    bool flush();
    // The end of a print job: everything written so far reaches the
    // destination. False when the job failed, its closing included (a print
    // command that ended with an error); the next job starts afresh.
    bool end_job();

    const std::string& destination() const { return destination_; }

private:
    bool open_stream();

    std::string destination_;
    std::string forced_status_;
    std::FILE* stream_ = nullptr;
    bool piped_ = false;
    // Some byte of the current job was lost.
    bool failed_ = false;
    // The stream's buffer: a printed customer file is megabytes, written in
    // large pieces rather than in the stream's default ones.
    std::unique_ptr<char[]> buffer_;
};

}  // namespace qk
