/*
 * Reads, writes, allocates, sorts and prices the quantity-break tables, and turns a table into
 * form texts and back. Writing with number 0 goes through the allocation, which remembers a
 * fruitless search in the module flags. Pricing works on one record read by number. The field
 * specs, the field texts and the storing share one order, quantity then price for each break, so a
 * change to it must be made in all three.
 */
#include "masters/volume_discount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "entry/entry_numbers.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "ui/input.h"

namespace qk {

namespace {

// A file may hold record numbers 0 to 32766: the one that would make it
// 32768 records long is never written.
constexpr std::int32_t first_unusable_number = max_record_number;

// Caps the record count so that scans and the append position never go beyond the first unusable
// number.
std::int32_t usable_count(const RecordFile<VolumeDiscountRecord>& file) {
    return std::min(file.count(), first_unusable_number);
}

// Up to `digits` significant digits, plain notation (never an exponent),
// no trailing zeros; a whole value has no decimal point.
std::string plain_significant(double value, int digits) {
    // Zero and non-finite values leave here, because the code below needs an exponent to parse.
    if (value == 0 || !std::isfinite(value)) return "0";
    char buffer[64];
    // One digit stands before the point, so digits - 1 decimals give `digits` significant ones.
    // With 9 digits, 12.5 becomes "1.25000000e+01", which leaves mantissa "125" and exponent 1.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string text(buffer);
    std::string sign;
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t e_pos = text.find('e');
    const int exponent = std::atoi(text.c_str() + e_pos + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e_pos; ++i)
        if (text[i] != '.') mantissa += text[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string result;
    if (exponent >= 0) {
        // Exponent 1 means two whole digits, so "125" becomes "12.5". A shorter mantissa is filled
        // up with zeros: "12" with exponent 3 becomes "1200".
        const std::size_t whole_digits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole_digits) {
            result = mantissa + std::string(whole_digits - mantissa.size(), '0');
        } else {
            result = mantissa.substr(0, whole_digits) + "." + mantissa.substr(whole_digits);
        }
    } else {
        // Exponent -2 puts one zero after the point, so "5" becomes "0.05".
        result = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    return sign + result;
}

}  // namespace

VolumeDiscountRecord read_volume_discount(Module& m, std::int16_t n) {
    // Read only: the listing reads tables of a file it may not write.
    return open_read<VolumeDiscountRecord>(m).read(n).value_or(VolumeDiscountRecord());
}

bool volume_discount_number_usable(std::int16_t n) {
    return n > 0 && n < first_unusable_number;
}

bool volume_discount_exists(Module& m, std::int16_t n) {
    if (!volume_discount_number_usable(n)) return false;
    // Records count from 0, so a file of 5 records holds tables 1 to 4.
    return n < open_read<VolumeDiscountRecord>(m).count();
}

std::int16_t write_volume_discount(Module& m, std::int16_t n, const VolumeDiscountRecord& record) {
    if (n == 0) n = allocate_volume_discount_record(m);
    // Also catches a full file: the allocation then returns the first unusable number, which ends
    // here as 0 with nothing written.
    if (!volume_discount_number_usable(n)) return 0;
    if (!open_update<VolumeDiscountRecord>(m).write(n, record)) return 0;
    return n;
}

// Only finds a number and writes nothing, so a second call before the write can return the same
// one. The result may be the unusable number of a full file, and callers must test it. With
// records 0 to 4 in the file, a free record 3 gives 3, and no free record gives 5.
std::int16_t allocate_volume_discount_record(Module& m) {
    auto scratch = allocate_working(m, volume_discount_memory_name, VolumeDiscountRecord::size);
    const RecordFile<VolumeDiscountRecord> file = open_read<VolumeDiscountRecord>(m);
    // An empty file still keeps record 0 for its header.
    const std::int32_t end = std::max<std::int32_t>(usable_count(file), 1);
    if (!m.flags.volume_discount_search_failed) {
        for (const auto& [rec, record] : file.scan(1)) {
            if (rec >= end) break;
            if (record.is_free()) return static_cast<std::int16_t>(rec);
        }
        // Set only after a scan without a hit; finding a free record leaves searching on for the
        // next call.
        m.flags.volume_discount_search_failed = true;
    }
    return static_cast<std::int16_t>(end);
}

VolumeDiscountList load_volume_discounts_sorted(Module& m) {
    VolumeDiscountList list;
    const RecordFile<VolumeDiscountRecord> file = open_read<VolumeDiscountRecord>(m);
    const std::int32_t count = usable_count(file);
    // Takes budget for the whole count, record 0 and free records included, before any table is
    // loaded.
    list.memory = allocate_working(m, volume_discount_memory_name,
                                   static_cast<std::uint32_t>(count) * VolumeDiscountRecord::size);
    list.records.reserve(static_cast<std::size_t>(count));
    for (const auto& [rec, record] : file.scan(1)) {
        if (rec >= count) break;
        if (!record.is_free()) list.records.push_back(record);
    }
    std::stable_sort(list.records.begin(), list.records.end(),
                     [](const VolumeDiscountRecord& a, const VolumeDiscountRecord& b) {
                         return a.item_no() < b.item_no();
                     });
    return list;
}

// Walks up from break 2 and steps back one at the end, so the quantities are expected to rise.
// With breaks 1, 10, 50, 0, 0, a quantity of 25 stops at break 3 and gets price 2, while 100 stops
// at the unused break 4 and gets price 3. If all five breaks are passed, i ends at 6 and price 5
// applies.
float table_price(const VolumeDiscountRecord& table, double quantity) {
    const double x = std::fabs(quantity);
    int i = 2;
    while (i <= VolumeDiscountRecord::break_count && table.break_qty(i) != 0 &&
           !(static_cast<double>(table.break_qty(i)) > x))
        ++i;
    return table.break_price(i - 1);
}

float volume_discount_price(Module& m, std::int16_t n, double quantity) {
    auto working = allocate_working(m, volume_discount_memory_name, VolumeDiscountRecord::size);
    // A number past the end of the file reads as a zero record and so gives a price of 0.
    return table_price(read_volume_discount(m, n), quantity);
}

std::string volume_discount_price_text(float price) {
    std::string text = plain_significant(price, 9);
    ui::round_decimal_text(text, 3);
    return text;
}

std::vector<VolumeDiscountFieldSpec> volume_discount_field_specs() {
    std::vector<VolumeDiscountFieldSpec> specs;
    char prompt[32];
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) {
        std::snprintf(prompt, sizeof prompt, " Quantity %2d", k);
        specs.push_back({prompt, 6, false});
        std::snprintf(prompt, sizeof prompt, " Price    %2d", k);
        specs.push_back({prompt, 6, true});
    }
    return specs;
}

std::vector<std::string> volume_discount_field_texts(const VolumeDiscountRecord& table) {
    std::vector<std::string> texts;
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) {
        texts.push_back(std::to_string(table.break_qty(k)));
        texts.push_back(volume_discount_price_text(table.break_price(k)));
    }
    return texts;
}

std::vector<bool> store_volume_discount_fields(const std::vector<std::string>& texts, VolumeDiscountRecord& table) {
    std::vector<bool> rejected(2 * VolumeDiscountRecord::break_count, false);
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) {
        // Break 3 has its quantity at index 4 and its price at index 5. Texts missing from a short
        // vector are read as empty ones.
        const std::size_t qty_field = static_cast<std::size_t>(2 * k - 2);
        const std::string empty;
        const std::string& qty_text = qty_field < texts.size() ? texts[qty_field] : empty;
        const std::string& price_text = qty_field + 1 < texts.size() ? texts[qty_field + 1] : empty;
        // A number the record cannot hold is refused and stored as 0.
        const auto qty = entry::typed_whole(qty_text, -entry::int32_high, entry::int32_high);
        const auto price = entry::typed_decimal(price_text);
        table.set_break_qty(k, qty.value_or(0));
        table.set_break_price(k, static_cast<float>(price.value_or(0.0)));
        if (!qty) rejected[qty_field] = true;
        // Looks at the stored values, so a refused quantity, already stored as 0, does not reject
        // its price as well.
        if (!price || (table.break_qty(k) != 0 && table.break_price(k) == 0)) rejected[qty_field + 1] = true;
    }
    return rejected;
}

}  // namespace qk
