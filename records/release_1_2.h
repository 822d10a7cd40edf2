#pragma once

// The files of release 1.2 that the upgrade converts, as far as it reads
// them. Their names are those of the old files; the current layouts are in
// sales_order.h and history.h.

#include <array>
#include <cstdint>

#include "records/record.h"

namespace qk {

// QKSO.DAT, the sales order header of release 1.2: 206 bytes. Amounts are
// float32.
class Release12SalesOrderHeader : public Record<Release12SalesOrderHeader, 206> {
public:
    static constexpr const char* file_name = "QKSO.DAT";
    static constexpr std::array fields{
        Field("so_no", 0, FieldType::text, 11),
        Field("self_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("account_rec", 15, FieldType::int16),
        Field("salesperson_rec", 17, FieldType::int16),
        Field("so_item_rec", 19, FieldType::int16),
        Field("first_line_link", 21, FieldType::int16),
        Field("ship_via", 23, FieldType::text, 19),
        Field("fob", 42, FieldType::text, 16),
        Field("customer_po_no", 79, FieldType::text, 16),
        Field("entered_by", 95, FieldType::text, 11),
        Field("our_order_no", 106, FieldType::text, 16),
        Field("remarks", 122, FieldType::text, 21),
        Field("booked_day", 143, FieldType::int16),
        Field("due_day", 145, FieldType::int16),
        Field("shipped_day", 147, FieldType::int16),
        Field("discount_pct", 149, FieldType::float32),
        Field("sales_tax_rate", 157, FieldType::float32),
        Field("shipping", 161, FieldType::float32),
        Field("material_cost", 169, FieldType::float32),
        Field("labor_cost", 173, FieldType::float32),
        Field("overhead_cost", 177, FieldType::float32),
        // The flags and status, copied byte for byte into the new header.
        Field("inventory_so", 181, FieldType::character),
        Field("printed", 182, FieldType::character),
        Field("revision", 183, FieldType::int8),
        Field("status", 184, FieldType::int8),
    };
};

// QKSOHI.DAT, the sales order history of release 1.2: 196 bytes. Amounts
// are float32.
class Release12HistoryRecord : public Record<Release12HistoryRecord, 196> {
public:
    static constexpr const char* file_name = "QKSOHI.DAT";
    static constexpr std::array fields{
        Field("so_no", 0, FieldType::text, 11),
        Field("account_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("salesperson_rec", 15, FieldType::int16),
        Field("ship_via", 17, FieldType::text, 19),
        Field("fob", 36, FieldType::text, 16),
        Field("terms_text", 52, FieldType::text, 21),
        Field("customer_po_no", 73, FieldType::text, 16),
        Field("entered_by", 89, FieldType::text, 11),
        Field("our_order_no", 100, FieldType::text, 16),
        Field("booked_day", 116, FieldType::int16),
        Field("due_day", 118, FieldType::int16),
        Field("remarks", 120, FieldType::text, 21),
        Field("shipped_day", 141, FieldType::int16),
        Field("discount_pct", 143, FieldType::float32),
        Field("tax_rate", 147, FieldType::float32),
        Field("shipping", 151, FieldType::float32),
        Field("price", 155, FieldType::float32),
        Field("material_cost", 159, FieldType::float32),
        Field("labor_cost", 163, FieldType::float32),
        Field("overhead_cost", 167, FieldType::float32),
        Field("inventory_so", 171, FieldType::character),
        Field("revision", 172, FieldType::int8),
    };
};

}  // namespace qk
