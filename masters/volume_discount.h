#pragma once

// Quantity-break price tables per inventory item (QKVD.DAT): record access,
// the free-record search, the sorted load and the price lookup.

#include <cstdint>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/memory_budget.h"
#include "records/volume_discount.h"

namespace qk {

// The name under which every buffer of this file is taken from the budget.
inline constexpr const char* volume_discount_memory_name = "VOLUME DISCOUNT";

// Record n of QKVD.DAT (a zero record when n lies past the end).
VolumeDiscountRecord read_volume_discount(Module& m, std::int16_t n);

// Writes the record at n; n = 0 takes a number from
// allocate_volume_discount_record first. Returns the number used, or 0 when
// the file has no room for another record (nothing is written then).
std::int16_t write_volume_discount(Module& m, std::int16_t n, const VolumeDiscountRecord& record);

// The number for a new table: the first free record after record 0, else
// the record after the last. Once a search has found nothing, the rest of
// the run appends without searching, even after deletions.
std::int16_t allocate_volume_discount_record(Module& m);

// True when n can be written without making the file longer than the
// largest record number allows.
bool volume_discount_number_usable(std::int16_t n);

// True when table n lies inside QKVD.DAT. An item whose link points past
// the end of the file (a damaged link) has no table.
bool volume_discount_exists(Module& m, std::int16_t n);

// The used tables (the header left out) sorted by item number, byte-wise,
// ties in file order. The memory handle holds the whole file's worth of
// records for as long as the list lives.
struct VolumeDiscountList {
    MemoryBudget::Allocation memory;
    std::vector<VolumeDiscountRecord> records;
};
VolumeDiscountList load_volume_discounts_sorted(Module& m);

// The unit price of a table for a quantity ordered: the price of the last
// break before the first break (from break 2 on) whose quantity exceeds the
// absolute quantity. Break 1's own quantity is never compared.
float table_price(const VolumeDiscountRecord& table, double quantity);

// table_price of record n, read into a working record of its own.
float volume_discount_price(Module& m, std::int16_t n, double quantity);

// The form texts of a stored price: up to nine significant digits in plain
// decimal notation, no trailing zeros, then cut to three decimals.
std::string volume_discount_price_text(float price);

// The form of the add and change screens: ten fields, a quantity and a
// price per break, in field order 1 to 10.
struct VolumeDiscountFieldSpec {
    std::string prompt;
    int width;
    bool decimal;  // decimal_number; whole_number otherwise
};
std::vector<VolumeDiscountFieldSpec> volume_discount_field_specs();

// Loading the form from a table: the ten value texts in field order.
std::vector<std::string> volume_discount_field_texts(const VolumeDiscountRecord& table);

// Checking the form: takes the ten texts over into the table (even when
// rejected) and returns for each field whether it is rejected. A quantity
// with a zero price rejects the price field; a number the record cannot
// hold (an exponent, too large) rejects its own field and is stored as 0.
std::vector<bool> store_volume_discount_fields(const std::vector<std::string>& texts, VolumeDiscountRecord& table);

}  // namespace qk
