#include "platform/printer.h"

#include <cstdlib>

#include "platform/environment.h"

namespace qk {

Printer::Printer() : Printer(env::get("QK_PRINTER"), env::get("QK_PRINTER_STATUS")) {}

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
    return stream_ != nullptr;
}

void Printer::write(std::string_view bytes) {
    if (bytes.empty() || !open_stream()) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
}

void Printer::end_job() {
    if (!stream_) return;
    if (piped_)
        ::pclose(stream_);
    else
        std::fclose(stream_);
    stream_ = nullptr;
}

}  // namespace qk
