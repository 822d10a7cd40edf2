#pragma once

// Record access for the sales order history QKSOHIN.DAT: closed orders are
// appended to it and never changed; the order number entry, the master
// file deletes and the history report search and list it. Every operation
// opens the file and closes it before it returns; a file that cannot be
// opened leaves the module through open_failed.

#include <cstdint>
#include <string_view>

#include "frame/module.h"
#include "orders/sales_order_files.h"
#include "platform/record_file.h"
#include "records/history.h"
#include "ui/dates.h"

namespace qk {

// count zeroed history records, checked against working memory as
// "SO HISTORY"; the first is the current one.
WorkingArray<SalesOrderHistoryRecord> allocate_history_records(Module& m, std::int32_t count);

// The number of records in the file, record 0 included.
std::int32_t count_history_records(Module& m);

// Reads record n; a number outside the file leaves the record as it was.
// Returns n.
std::int16_t read_history_record(Module& m, std::int16_t n, SalesOrderHistoryRecord& record);

// Writes the record at n; n = 0 appends it at the end of the file. The
// record is read back and the file's length checked before its number is
// returned. 0 when nothing was written: record 0 or a number past the end,
// a file that already holds 32767 records, or a write that failed or did
// not read back (the caller tells the user).
std::int16_t write_history_record(Module& m, std::int16_t n, const SalesOrderHistoryRecord& record);
// The same on the history file opened for update by the caller.
std::int16_t write_history_record(RecordFile<SalesOrderHistoryRecord>& file, std::int16_t n,
                                  const SalesOrderHistoryRecord& record);

// The modes of find_history_record: what it compares.
enum HistoryMatch : int { history_by_so_no = 0, history_by_customer = 2, history_by_salesperson = 3 };

// The first record from record 1 on that matches: so_no equal to the text
// (byte-wise) in mode 0, customer_rec or salesperson_rec equal to the
// number in modes 2 and 3. 0 when none does; an empty text or a number
// below 1 (no record) finds nothing without reading the file.
std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode);

// Which orders load_history_table keeps: all, inventory orders only
// (inventory_so 'N' left out) or non-inventory orders only ('Y' left out).
enum class HistoryOrderType : int { all = 1, inventory = 2, non_inventory = 3 };
// Which records: so_no equal to the text, shipped_day within the two days
// (both included), or every record.
enum class HistorySelection : int { so_no = 2, ship_dates = 3, all = 4 };

// The matching records from record 1 on, sorted by so_no (byte order; equal
// numbers stay in file order). The memory taken is that of every record of
// the file, as "SO HISTORY".
WorkingArray<SalesOrderHistoryRecord> load_history_table(Module& m, HistoryOrderType type, HistorySelection selection,
                                                         std::string_view so_no, ShopDay from, ShopDay to);

}  // namespace qk
