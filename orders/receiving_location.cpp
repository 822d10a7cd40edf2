/*
 * Looks a location up by number in one pass over its file, stopping at the first match, so the
 * lowest record wins among duplicates.
 */
#include "orders/receiving_location.h"

#include "frame/record_access.h"

namespace qk {

std::optional<Found<ReceivingLocationRecord>> find_receiving_location(Module& m, std::int16_t location_no) {
    const RecordFile<ReceivingLocationRecord> file = open_read<ReceivingLocationRecord>(m);
    for (const auto& [rec, location] : file.scan(1))
        if (location.location_no() == location_no)
            return Found<ReceivingLocationRecord>{static_cast<std::int16_t>(rec), location};
    return std::nullopt;
}

}  // namespace qk
