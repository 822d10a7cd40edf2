/*
 * Lists a record file as readable text, or reports on err that it cannot. dump_file picks the
 * format by file name, reads the file a record at a time into one buffer and hands each record to
 * dump_record. That calls the format's own callbacks, which fill a DumpFields with lines while
 * marking the bytes they cover. The unnamed bytes can be asked for only after the callback has
 * run, since the marks decide what is left over.
 */
#include "suite/dump.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/file.h"

namespace qk::suite {

namespace {

// toupper is undefined for negative values other than EOF, so each char goes through unsigned char
// first.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string hex_byte(std::uint8_t b) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X", b);
    return buffer;
}

std::string shown_char(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) return std::string(1, c);
    return "\\x" + hex_byte(b);
}

}  // namespace

// Stops at the end of the record, so a field reaching past it marks only the bytes that exist.
void DumpFields::mark(std::size_t offset, std::size_t width) {
    for (std::size_t i = offset; i < offset + width && i < named_.size(); ++i) named_[i] = true;
}

void DumpFields::value(std::string_view name, std::size_t offset, std::size_t width, const std::string& shown) {
    mark(offset, width);
    lines_.push_back({offset, std::string(name), shown});
}

void DumpFields::number(std::string_view name, std::size_t offset, std::size_t width, long long v) {
    value(name, offset, width, std::to_string(v));
}

// A 4-byte real is narrowed back to float so that to_chars gives the shortest digits for that
// precision: a stored 0.1 shows as 0.1, not as 0.10000000149011612.
void DumpFields::real(std::string_view name, std::size_t offset, std::size_t width, double v) {
    char buffer[64];
    auto result = width == 4 ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v))
                             : std::to_chars(buffer, buffer + sizeof buffer, v);
    value(name, offset, width, std::string(buffer, result.ptr));
}

// The whole width is marked, not just the length of v, so leftovers behind the NUL do not turn up
// as unnamed bytes.
void DumpFields::text(std::string_view name, std::size_t offset, std::size_t width, const std::string& v) {
    std::string shown = "\"";
    for (char c : v) shown += c == '"' ? std::string("\\\"") : shown_char(c);
    shown += "\"";
    value(name, offset, width, shown);
}

void DumpFields::character(std::string_view name, std::size_t offset, char v) {
    value(name, offset, 1, v == 0 ? std::string("(none)") : "'" + shown_char(v) + "'");
}

std::vector<std::string> DumpFields::unnamed_nonzero() const {
    std::vector<std::string> runs;
    std::size_t i = 0;
    // A run starts at an unnamed non-zero byte and goes on over zeros up to the next named byte.
    // Unnamed bytes 01 00 02 00 00 at offset 10 give "@10-12: 01 00 02". The first byte is not
    // zero, so trimming leaves at least one byte and the loop moves on.
    while (i < bytes_.size()) {
        if (named_[i] || bytes_[i] == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bytes_.size() && !named_[end]) ++end;
        // Trailing zeros of the unnamed run are left out.
        while (end > i && bytes_[end - 1] == 0) --end;
        std::string run = "@" + std::to_string(i);
        if (end - i > 1) run += "-" + std::to_string(end - 1);
        run += ":";
        for (std::size_t k = i; k < end; ++k) run += " " + hex_byte(bytes_[k]);
        runs.push_back(run);
        i = end;
    }
    return runs;
}

// The pointer refers to an entry of the static table and stays valid until the program ends; null
// means the name is unknown.
const FileFormat* find_file_format(std::string_view path) {
    std::string name = upper(std::filesystem::path(std::string(path)).filename().string());
    for (const auto& f : file_formats())
        if (f.file_name == name) return &f;
    return nullptr;
}

namespace {

void dump_record(const FileFormat& format, std::span<const std::uint8_t> bytes, std::int64_t n, std::ostream& out) {
    out << "record " << n << " at byte " << n * static_cast<std::int64_t>(format.record_size);
    std::string summary = format.summary ? format.summary(bytes) : std::string();
    if (!summary.empty()) out << ": " << summary;
    out << "\n";
    // DumpFields keeps only a view of the bytes, so the caller's buffer must stay unchanged until
    // this record is written.
    DumpFields fields(bytes);
    format.fields(bytes, fields);
    // Values line up two spaces after the longest name: beside a name of 7 letters, one of 5 gets
    // 4 spaces.
    std::size_t width = 0;
    for (const auto& line : fields.lines()) width = std::max(width, line.name.size());
    for (const auto& line : fields.lines()) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "@%-4zu", line.offset);
        out << "  " << offset << " " << line.name << std::string(width - line.name.size() + 2, ' ') << line.value
            << "\n";
    }
    for (const auto& run : fields.unnamed_nonzero()) out << "  unnamed " << run << "\n";
}

}  // namespace

int dump_file(const std::string& path, std::ostream& out, std::ostream& err) {
    const FileFormat* format = find_file_format(path);
    if (!format) {
        err << "qksuite: dump: no record format known for " << path << "\n";
        return 2;
    }
    auto file = File::open(path, File::Mode::read);
    if (!file) {
        err << "qksuite: dump: cannot open " << path << "\n";
        return 2;
    }
    std::uint64_t size = file->size();
    // A file of 250 bytes with records of 100 has 2 whole records and a rest of 50.
    std::uint64_t whole = size / format->record_size;
    std::uint64_t rest = size % format->record_size;
    out << format->file_name << ": " << format->record_type << ", " << format->record_size << " bytes per record, "
        << size << " bytes in the file\n";
    if (size == 0) {
        out << "empty file: no records\n";
        return 0;
    }
    // Starts out zeroed, which is what makes the missing bytes of a short single record read as
    // zero.
    std::vector<std::uint8_t> buffer(format->record_size);
    if (format->single_record) {
        std::size_t got = file->read_at(0, buffer);
        if (got < format->record_size)
            out << "short file: " << got << " of " << format->record_size
                << " bytes; the missing bytes are read as zero\n";
        else if (size > format->record_size)
            out << "long file: " << size - format->record_size << " bytes after the record are not read\n";
        dump_record(*format, buffer, 0, out);
        return 0;
    }
    out << whole << (whole == 1 ? " record" : " records");
    if (rest != 0) out << ", and a partial last record of " << rest << " bytes";
    out << "\n";
    for (std::uint64_t n = 0; n < whole; ++n) {
        // Clears the previous record, so a read that comes up short cannot show its bytes again.
        std::fill(buffer.begin(), buffer.end(), 0);
        file->read_at(n * format->record_size, buffer);
        dump_record(*format, buffer, static_cast<std::int64_t>(n), out);
    }
    if (rest != 0) {
        std::vector<std::uint8_t> tail(rest);
        std::size_t got = file->read_at(whole * format->record_size, tail);
        out << "partial record " << whole << " at byte " << whole * format->record_size << ": " << got
            << " bytes, not listed:";
        // At most 32 bytes of the partial record are shown, and only those actually read.
        for (std::size_t k = 0; k < std::min<std::size_t>(got, 32); ++k) out << " " << hex_byte(tail[k]);
        if (got > 32) out << " ...";
        out << "\n";
    }
    return 0;
}

}  // namespace qk::suite
