#pragma once

// Writing a shipment once every answer is in: the working records it
// needs, the locked section in which the order is read again, the whole
// shipment worked out and written, and the messages for a shipment that
// stopped or whose writes failed (shown after the lock is given back).

#include <cstdint>
#include <string_view>

#include "frame/module.h"
#include "shipping/shipment.h"

namespace qk {

inline constexpr std::string_view shipment_not_saved = " - SHIPMENT NOT SAVED";
inline constexpr std::string_view shipment_partly_saved = " - SHIPMENT PARTLY SAVED, CHECK THE ORDER";

// Writes the shipment, or tells why it could not.
void make_shipment(Module& m, std::int16_t header_rec, const SalesOrderHeader& header, const ShipmentAnswers& answers);

}  // namespace qk
