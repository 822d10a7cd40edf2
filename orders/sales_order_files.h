#pragma once

// Record access for the sales order files: headers (QKSON.DAT), lines
// (QKSOLN.DAT) and non-inventory records (QKSONI.DAT). Given the files of a
// menu operation (OpenFiles), the record access opens each file once for
// the operation; given the module, it opens the file it needs and closes it
// before it returns. A file that cannot be opened leaves the module through
// open_failed; a file that has no room for a new record leaves it through
// file_full without writing. A write that fails returns 0: the caller tells
// the user (write_failed) or finds out by reading the record back.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/module.h"
#include "frame/open_files.h"
#include "platform/memory_budget.h"
#include "records/sales_order.h"

namespace qk {

// Records held in working memory: the budget is taken when the array is
// provided and given back when it goes.
template <typename T>
struct WorkingArray {
    MemoryBudget::Allocation memory;
    std::vector<T> items;
};

// --- Headers -------------------------------------------------------------

// QKSON.DAT size / 223, record 0 included.
std::int16_t count_so_records(Module& m);
std::int16_t count_so_records(OpenFiles& files);

// The record a new header will take: the first free one from record 1, or,
// once a search of this run found none, the end of the file.
std::int16_t find_free_so_record(Module& m);

// Inside a locked section, for the header of a new order with the number:
// 0 when a live order has the number by now; otherwise the record the
// header takes: wanted while it is still free (or the end of the file),
// else the first free one as find_free_so_record finds it. One pass over
// the file.
std::int16_t claim_new_header(Module& m, std::string_view number, std::int16_t wanted);

// Both return n. Reading beyond the end of the file leaves the header as it
// was. Writing refuses record numbers below 1 (record 0 is reserved) and
// returns 0 for them without writing, and 0 when the write failed.
std::int16_t read_so_header(Module& m, std::int16_t n, SalesOrderHeader& header);
std::int16_t write_so_header(Module& m, std::int16_t n, const SalesOrderHeader& header);
std::int16_t read_so_header(OpenFiles& files, std::int16_t n, SalesOrderHeader& header);
std::int16_t write_so_header(OpenFiles& files, std::int16_t n, const SalesOrderHeader& header);

// count zeroed headers, checked against working memory as "SALES ORDER".
WorkingArray<SalesOrderHeader> allocate_so_headers(Module& m, std::int32_t count);

// The live headers from record 1 on, each with self_rec set to its record
// number, sorted by so_no (byte order). The memory taken is that of every
// record of the file.
WorkingArray<SalesOrderHeader> load_sorted_so_headers(Module& m);

enum class SoSearchMode : int {
    number = 0,       // so_no equals the text
    account = 1,      // account_rec equals the key
    customer = 2,     // customer_rec
    salesperson = 3,  // salesperson_rec
    terms = 4,        // terms_rec
};

// The first live header from record 1 on that matches, with its record
// number; nothing when none does.
std::optional<Found<SalesOrderHeader>> find_sales_order(Module& m, std::string_view number, std::int16_t key,
                                                        SoSearchMode mode);

// --- Lines ---------------------------------------------------------------

// Both return the record number. Reading beyond the end of the file leaves
// the line as it was. Writing with n = 0 writes a new record at the number
// take_free_record gives (the line free list); a negative n is refused
// with 0, and a write that failed returns 0.
std::int16_t read_line(Module& m, std::int16_t n, SalesOrderLine& line);
std::int16_t write_line(Module& m, std::int16_t n, const SalesOrderLine& line);
std::int16_t read_line(OpenFiles& files, std::int16_t n, SalesOrderLine& line);
std::int16_t write_line(OpenFiles& files, std::int16_t n, const SalesOrderLine& line);

// --- Non-inventory records -----------------------------------------------

// The record a new non-inventory record will take (the same search as for
// headers, with its own flag).
std::int16_t find_free_nonstock_record(Module& m);

// As for lines; writing with n = 0 numbers the record with
// find_free_nonstock_record.
std::int16_t read_nonstock(Module& m, std::int16_t n, NonInventoryRecord& record);
std::int16_t write_nonstock(Module& m, std::int16_t n, const NonInventoryRecord& record);
std::int16_t write_nonstock(OpenFiles& files, std::int16_t n, const NonInventoryRecord& record);

// --- Line lists of the inquiry and the order document ---------------------

inline constexpr std::size_t line_list_entry_size = 118;

// count zeroed entries of 118 bytes, checked against working memory as
// "SO L/N SORT". Entry is the list's record type (118 bytes).
MemoryBudget::Allocation allocate_line_list_memory(Module& m, std::int32_t count);
template <typename Entry>
WorkingArray<Entry> allocate_line_list(Module& m, std::int32_t count) {
    static_assert(Entry::size == line_list_entry_size);
    WorkingArray<Entry> list{allocate_line_list_memory(m, count), {}};
    list.items.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    return list;
}

}  // namespace qk
