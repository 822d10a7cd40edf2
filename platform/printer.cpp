#include "platform/printer.h"

#include <signal.h>

#include <cstdlib>

namespace qk {

namespace {

// A print command that ends before it has read everything (a wrong option,
// a spooler that refuses the job) must not take the program down with
// SIGPIPE and leave the terminal raw: while bytes go to the pipe, a broken
// pipe is only a failed write.
class BrokenPipeIgnored {
public:
    explicit BrokenPipeIgnored(bool active) : active_(active) {
        if (!active_) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeIgnored() {
        if (active_) ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

private:
    bool active_;
    struct sigaction previous_ {};
};

}  // namespace

Printer::Printer(std::string destination, std::string forced_status)
    : destination_(std::move(destination)), forced_status_(std::move(forced_status)) {}

Printer::~Printer() { end_job(); }

std::uint8_t Printer::status() {
    if (!forced_status_.empty()) {
        char* end = nullptr;
        unsigned long value = std::strtoul(forced_status_.c_str(), &end, 0);
        if (end != forced_status_.c_str() && *end == '\0' && value <= 0xFF) return static_cast<std::uint8_t>(value);
    }
    if (destination_.empty()) return status_io_error;
    if (destination_[0] == '|') return status_ready;
    if (stream_) return status_ready;
    std::FILE* probe = std::fopen(destination_.c_str(), "ab");
    if (!probe) return status_io_error;
    std::fclose(probe);
    return status_ready;
}

bool Printer::open_stream() {
    if (stream_) return true;
    if (destination_.empty()) return false;
    if (destination_[0] == '|') {
        // Running the command is the point of this destination: the user
        // names it in QK_PRINTER, as they would a print spooler.
        stream_ = ::popen(destination_.c_str() + 1, "we");
        piped_ = stream_ != nullptr;
    } else {
        stream_ = std::fopen(destination_.c_str(), "abe");
        piped_ = false;
    }
    if (!stream_) return false;
    // The job still reaches the destination whole at its end (end_job).
    constexpr std::size_t buffer_size = 64 * 1024;
    if (!buffer_) buffer_.reset(new char[buffer_size]);
    std::setvbuf(stream_, buffer_.get(), _IOFBF, buffer_size);
    return true;
}

void Printer::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!open_stream()) {
        failed_ = true;
        return;
    }
    BrokenPipeIgnored guard(piped_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
}

bool Printer::flush() {
    if (stream_) {
        BrokenPipeIgnored guard(piped_);
        if (std::fflush(stream_) != 0) failed_ = true;
    }
    return !failed_;
}

bool Printer::end_job() {
    bool ok = !failed_;
    failed_ = false;
    if (!stream_) return ok;
    BrokenPipeIgnored guard(piped_);
    if (piped_)
        ok = ::pclose(stream_) == 0 && ok;
    else
        ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    return ok;
}

}  // namespace qk
