/*
 * Cuts CSV text into lines and the lines into fields. A line that cannot be split becomes a row
 * with an error text, so the lines after it are still read.
 */
#include "suite/csv_rows.h"

namespace qk::suite {

namespace {

// Splits one line (without its line end) into fields.
CsvRow split_line(std::string_view line, int number) {
    CsvRow row;
    row.line = number;
    std::string field;
    std::size_t i = 0;
    // Each pass reads one field, and a comma always starts another. "a," therefore gives two
    // fields, the second empty.
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    row.error = "a quoted field is not closed on its line";
                    return row;
                }
                // The doubled quote must be tested before the closing one, or "5"" pipe" would end
                // after the 5 instead of giving 5" pipe.
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    break;
                } else {
                    field += line[i++];
                }
            }
            if (i < line.size() && line[i] != ',') {
                row.error = "text after the closing quote of field " + std::to_string(row.fields.size() + 1);
                return row;
            }
        } else {
            while (i < line.size() && line[i] != ',') field += line[i++];
        }
        row.fields.push_back(field);
        if (i >= line.size()) return row;
        ++i;  // the comma
    }
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::vector<CsvRow> csv_rows(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRow> rows;
    int number = 0;
    while (!text.empty()) {
        // Blank lines are counted although they give no row, so the numbers match what an editor
        // shows.
        ++number;
        // A last line without a line break gives npos, and the rest of the text is taken.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!blank(line)) rows.push_back(split_line(line, number));
    }
    return rows;
}

}  // namespace qk::suite
