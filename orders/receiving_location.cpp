#include "orders/receiving_location.h"

#include "frame/record_access.h"
#include "orders/record_scan.h"

namespace qk {

std::int16_t find_receiving_location(Module& m, std::int16_t location_no, ReceivingLocationRecord& location) {
    RecordFile file = open_read<ReceivingLocationRecord>(m, receiving_location_file);
    const std::int32_t found =
        scan_records<ReceivingLocationRecord>(file, 1, [&](std::int32_t, const ReceivingLocationRecord& r) {
            location = r;
            return r.location_no() == location_no;
        });
    return static_cast<std::int16_t>(found > 0 ? found : 0);
}

}  // namespace qk
