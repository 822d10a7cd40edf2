#pragma once

// Searching the sales order history QKSOHIN.DAT (records/history.h).

#include <cstdint>
#include <string_view>

#include "records/history.h"

namespace qk {

class Module;

// The modes of find_history_record: what it compares.
enum HistoryMatch : int { history_by_so_no = 0, history_by_customer = 2, history_by_salesperson = 3 };

// The number of records in the history file, record 0 included.
std::int32_t count_history_records(Module& m);

// The first record from record 1 on that matches: so_no equal to the text
// (byte-wise) in mode 0, customer_rec or salesperson_rec equal to the
// number in modes 2 and 3. 0 when none does.
std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode);

}  // namespace qk
