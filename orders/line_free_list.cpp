#include "orders/line_free_list.h"

#include <algorithm>
#include <vector>

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/record_scan.h"
#include "orders/sales_order_records.h"
#include "orders/structure_records.h"
#include "platform/record_file.h"

namespace qk {

std::int16_t take_free_record(Module& m, const std::string& list_file, const std::string& data_file,
                              std::size_t record_size, bool& list_used_up) {
    if (!list_used_up) {
        RecordFile list = open_update(m, list_file, FreeRecordEntry::size);
        FreeRecordEntry entry;
        // Record 0 is every file's reserved record and never a new one,
        // whatever a damaged list says.
        const std::int32_t found =
            scan_records<FreeRecordEntry>(list, 0, [&entry](std::int32_t, const FreeRecordEntry& e) {
                entry = e;
                return e.taken() == 0 && e.record_no() >= 1;
            });
        if (found >= 0) {
            entry.set_taken(1);
            if (!list.write(found, entry)) write_failed(m, list_file);
            return entry.record_no();
        }
        list_used_up = true;
    }
    RecordFile data = open_read(m, data_file, record_size);
    const std::int32_t count = data.count();
    if (count >= max_record_number) file_full(m, data_file);
    // A file without its reserved record 0 still never hands out record 0.
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

void rebuild_line_free_list(Module& m) {
    RecordFile lines = open_read<SalesOrderLine>(m, so_line_file);
    RecordFile list = create_file<FreeRecordEntry>(m, so_line_list_file);

    std::vector<std::uint8_t> out;
    auto add = [&out](const FreeRecordEntry& e) { out.insert(out.end(), e.bytes().begin(), e.bytes().end()); };
    add(FreeRecordEntry::head());

    scan_records<SalesOrderLine>(lines, 1, [&add](std::int32_t rec, const SalesOrderLine& line) {
        if (line.is_free()) add(FreeRecordEntry::make(static_cast<std::int16_t>(rec), 0));
        return false;
    });
    list.file().write_at(0, out);
}

}  // namespace qk
