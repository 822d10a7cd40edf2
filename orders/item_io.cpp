#include "orders/item_io.h"

#include "frame/record_access.h"
#include "frame/write_refusal.h"
#include "orders/file_faults.h"

namespace qk::orders_detail {

void read_item(Module& m, std::int16_t n, ItemRecord& item) { item_record_io(m, ItemIo::read, n, item); }

void write_item(Module& m, std::int16_t n, const ItemRecord& item) {
    // Record 0 would mean a new item: the links never name it.
    if (n < 1) return;
    const Written written = write_item_record(m, n, item);
    if (!written) leave_refused(m, written);
}

std::int32_t item_count(Module& m) { return open_read<ItemRecord>(m).count(); }

void read_item(OpenFiles& files, std::int16_t n, ItemRecord& item) {
    if (const auto read = files.record<ItemRecord>(n)) item = *read;
}

void write_item(OpenFiles& files, std::int16_t n, const ItemRecord& item) {
    if (n < 1) return;
    // A record the suite reserves goes through the item file's own guard.
    if (item.item_no_first_byte() == 1) return write_item(files.module(), n, item);
    if (!files.update<ItemRecord>().write(n, item)) write_failed(files.module(), ItemRecord::file_name);
}

std::int32_t item_count(OpenFiles& files) { return files.read<ItemRecord>().count(); }

}  // namespace qk::orders_detail
