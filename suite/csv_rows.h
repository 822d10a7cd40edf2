#pragma once

// The rows of a CSV file as spreadsheets write it: fields separated by
// commas, a field in double quotes may hold commas and doubled quotes, lines
// end in LF or CR LF, a UTF-8 byte order mark at the start is passed over
// and blank lines are skipped. A row is one line: a quoted field must close
// on the line it opens (no field of the files it feeds holds a line break).

#include <string>
#include <string_view>
#include <vector>

namespace qk::suite {

struct CsvRow {
    int line = 0;  // 1 for the first line of the file
    std::vector<std::string> fields;
    std::string error;  // why the line could not be split, when it could not
};

std::vector<CsvRow> csv_rows(std::string_view text);

}  // namespace qk::suite
