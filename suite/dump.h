#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace qk::suite {

// The fields of one record as a readable listing: offset, name, value.
// Each field also marks its bytes as named, so that the bytes no field
// names can be shown when they are not zero.
class DumpFields {
public:
    explicit DumpFields(std::span<const std::uint8_t> bytes) : bytes_(bytes), named_(bytes.size(), false) {}

    void number(std::string_view name, std::size_t offset, std::size_t width, long long value);
    void real(std::string_view name, std::size_t offset, std::size_t width, double value);
    // NUL-terminated text; bytes outside printable ASCII are shown as \xNN.
    void text(std::string_view name, std::size_t offset, std::size_t width, const std::string& value);
    void character(std::string_view name, std::size_t offset, char value);
    // Any other value already formatted.
    void value(std::string_view name, std::size_t offset, std::size_t width, const std::string& shown);

    struct Line {
        std::size_t offset;
        std::string name;
        std::string value;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The unnamed bytes that are not zero, as runs "@105-106: 01 00".
    std::vector<std::string> unnamed_nonzero() const;

private:
    void mark(std::size_t offset, std::size_t width);
    std::span<const std::uint8_t> bytes_;
    std::vector<bool> named_;
    std::vector<Line> lines_;
};

// How the records of one file of the system are listed.
struct FileFormat {
    std::string file_name;     // upper case, as the system names it
    std::string record_type;
    std::size_t record_size;
    bool single_record;        // the whole file is one record (QKCFG.BIN)
    // A one-line summary after the record number (may be empty).
    std::function<std::string(std::span<const std::uint8_t>)> summary;
    std::function<void(std::span<const std::uint8_t>, DumpFields&)> fields;
    // The record type's field table (the export's columns).
    std::span<const Field> table;
};

// Every file format known so far; the table is in dump_formats.cpp, one
// entry per file, listing each record from its type's field table.
const std::vector<FileFormat>& file_formats();
// The format of a file by its name (the last path component, any case).
const FileFormat* find_file_format(std::string_view path);

// Lists the file record by record. A short, empty or truncated file is
// listed as far as it goes and said so. Returns 0, or 2 when the file
// cannot be opened or has no known format (one line on err).
int dump_file(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace qk::suite
