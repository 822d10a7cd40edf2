/*
 * Turns a record file into CSV or JSON, one row per record. export_file finds the format, opens
 * the file and loads the calendar beside it, then drives a Writer through begin, one row call per
 * record and end. The Writer gets each value from value_of and only adds the quoting and
 * separators of the chosen format. Both checks that can fail with 2 come before the first output,
 * so on those errors out stays untouched.
 */
#include "suite/export.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/file.h"
#include "records/calendar.h"
#include "suite/dump.h"
#include "suite/export_values.h"

namespace qk::suite {

namespace {

// RFC 4180: a value with a comma, a quote, a line break or a space at
// either end is quoted, its quotes doubled.
std::string csv_value(const std::string& v) {
    const bool quote = v.find_first_of(",\"\r\n") != std::string::npos ||
                       (!v.empty() && (v.front() == ' ' || v.back() == ' '));
    if (!quote) return v;
    // For example, 5" bolt, zinc becomes "5"" bolt, zinc".
    std::string q = "\"";
    for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string json_string(const std::string& v) {
    std::string q = "\"";
    for (char c : v) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += c;
        } else if (b < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            q += esc;
        } else {
            q += c;
        }
    }
    return q + "\"";
}

// Numbers go out bare, texts and dates as strings. The letters looked for occur in inf and nan but
// not in a finite number, whose only letter is the e of an exponent.
std::string json_value(const Value& v) {
    switch (v.kind) {
    case ValueKind::null: return "null";
    case ValueKind::number:
        // JSON has no infinities or NaN.
        return v.text.find_first_of("ian") == std::string::npos ? v.text : json_string(v.text);
    default: return json_string(v.text);
    }
}

// Holds a reference to the stream, which must outlive it. Rows must start at record 0, because the
// separator depends on the number.
class Writer {
public:
    Writer(ExportFormat format, std::vector<Column> columns, std::ostream& out)
        : format_(format), columns_(std::move(columns)), out_(out) {}

    void begin() {
        if (format_ == ExportFormat::json) {
            out_ << "[";
            return;
        }
        out_ << "record";
        for (const Column& c : columns_) out_ << "," << csv_value(c.name);
        out_ << "\r\n";
    }
    void row(std::int64_t rec, std::span<const std::uint8_t> bytes, const ShopDayDates& dates) {
        if (format_ == ExportFormat::csv) {
            out_ << rec;
            // Only the text is used here, so in CSV a null and an empty text look the same; JSON
            // keeps them apart.
            for (const Column& c : columns_) out_ << "," << csv_value(value_of(bytes, c, dates).text);
            out_ << "\r\n";
            return;
        }
        // The comma goes before each object but the first, so no row needs to know whether another
        // follows.
        out_ << (rec == 0 ? "\n" : ",\n") << "{\"record\":" << rec;
        for (const Column& c : columns_) out_ << "," << json_string(c.name) << ":" << json_value(value_of(bytes, c, dates));
        out_ << "}";
    }
    void end() {
        if (format_ == ExportFormat::json) out_ << "\n]\n";
    }

private:
    ExportFormat format_;
    std::vector<Column> columns_;
    std::ostream& out_;
};

}  // namespace

int export_file(const std::string& path, ExportFormat format, std::ostream& out, std::ostream& err) {
    const FileFormat* known = find_file_format(path);
    if (!known || known->table.empty()) {
        err << "qksuite: export: no record format known for " << path << "\n";
        return 2;
    }
    auto file = File::open(path, File::Mode::read);
    if (!file) {
        err << "qksuite: export: cannot open " << path << "\n";
        return 2;
    }
    // For a bare file name the parent path is empty, and the calendar is then looked for in the
    // current directory.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const ShopDayDates dates(resolve_case_insensitive((folder / CalendarRecord::file_name).string()));
    Writer writer(format, columns_of(known->table), out);
    writer.begin();
    // The division drops a partial last record: 250 bytes with records of 100 give 2 rows. A
    // single-record file gives one row whatever its size.
    const std::uint64_t records = known->single_record ? 1 : file->size() / known->record_size;
    std::vector<std::uint8_t> buffer(known->record_size);
    for (std::uint64_t n = 0; n < records; ++n) {
        // Without this, a short read would leave bytes of the record before in the row.
        std::fill(buffer.begin(), buffer.end(), 0);
        file->read_at(n * known->record_size, buffer);
        writer.row(static_cast<std::int64_t>(n), buffer, dates);
    }
    writer.end();
    return 0;
}

}  // namespace qk::suite
