#pragma once

// `qksuite export FILE --csv|--json`: a record file as rows of named
// fields, read through its record type's field table, for a spreadsheet or
// another program.

#include <ostream>
#include <string>

namespace qk::suite {

enum class ExportFormat { csv, json };

// Writes every whole record of the file to out: a header row and one row a
// record (CSV, RFC 4180: CRLF line ends, quotes where needed), or a JSON
// array of one object a record. The first column is the record number.
// Shop days (fields named *_day) become ISO dates through the QKCAL.DAT
// beside the file (empty or null for no date; the number itself for a day
// the calendar does not hold), money has two decimals, texts are code page
// 437 shown as UTF-8, and an array field gives one column per element.
// Returns 0, or 2 when the file cannot be opened or has no known format
// (one line on err).
int export_file(const std::string& path, ExportFormat format, std::ostream& out, std::ostream& err);

}  // namespace qk::suite
