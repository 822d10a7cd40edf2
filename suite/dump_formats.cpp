// The table of file formats that `qksuite dump` knows: one entry per file
// of the system, each listed from its record type's field table
// (records/). A new record family adds its entry here; its fields come
// from its table.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>

#include "records/allocation.h"
#include "records/calendar.h"
#include "records/commission_history.h"
#include "records/config.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/invoice.h"
#include "records/item.h"
#include "records/item_class.h"
#include "records/item_index.h"
#include "records/marketing_account.h"
#include "records/receiving_location.h"
#include "records/release_1_2.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/security.h"
#include "records/structure_link.h"
#include "records/terms.h"
#include "records/volume_discount.h"
#include "records/work_order.h"
#include "suite/dump.h"

namespace qk::suite {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The types that integer_at's result is listed for as a plain number. Characters are left out, as
// list_field shows them as a letter.
bool is_integer(FieldType type) {
    switch (type) {
    case FieldType::int8:
    case FieldType::uint8:
    case FieldType::int16:
    case FieldType::uint16:
    case FieldType::int32:
    case FieldType::uint32: return true;
    default: return false;
    }
}

// Element i of a number field as the listing shows it.
std::string element_text(Bytes bytes, const Field& f, std::size_t i) {
    // Room enough for the longest case: the shortest form of a double takes at most 24 characters,
    // a 64-bit integer at most 20.
    char text[32];
    std::to_chars_result end;
    // Narrowed to float first, so that the element shows no digits beyond the precision it was
    // stored with.
    if (f.type == FieldType::float32)
        end = std::to_chars(text, text + sizeof text, static_cast<float>(real_at(bytes, f, i)));
    else if (f.type == FieldType::float64)
        end = std::to_chars(text, text + sizeof text, real_at(bytes, f, i));
    else
        end = std::to_chars(text, text + sizeof text, integer_at(bytes, f, i));
    return std::string(text, end.ptr);
}

// Two digits a byte with a space between, as "01 00 FF"; no bytes give an empty string.
std::string hex_bytes(Bytes bytes) {
    std::string shown;
    for (std::uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        shown += (shown.empty() ? "" : " ") + std::string(hex);
    }
    return shown;
}

// Lists one field from its table entry, under the given name: a number, a
// real, a text or a character by its type. An array is shown element by
// element on one line; `elements` lists only its first ones (the rest of
// its bytes then count as unnamed).
void list_field(Bytes bytes, const Field& f, std::string_view name, DumpFields& out,
                std::size_t elements = std::numeric_limits<std::size_t>::max()) {
    // With the default for elements, only real arrays come this way. A limit of 3 on an array of
    // 2-byte elements lists three values and marks 6 bytes. A limit of 0 still gives a line, with
    // an empty value and nothing marked.
    if (f.count > 1 || elements < f.count) {
        const std::size_t n = std::min(elements, f.count);
        std::string shown;
        for (std::size_t i = 0; i < n; ++i) shown += (i ? " " : "") + element_text(bytes, f, i);
        out.value(name, f.offset, n * f.width, shown);
        return;
    }
    // Single values go by type, and a type with no branch of its own is shown as raw hex, so it is
    // still listed and marked.
    if (is_integer(f.type))
        out.number(name, f.offset, f.width, integer_at(bytes, f));
    else if (f.type == FieldType::float32 || f.type == FieldType::float64)
        out.real(name, f.offset, f.width, real_at(bytes, f));
    else if (f.type == FieldType::character)
        out.character(name, f.offset, static_cast<char>(bytes[f.offset]));
    else if (f.type == FieldType::text)
        out.text(name, f.offset, f.width, text_at(bytes, f));
    else
        out.value(name, f.offset, f.width, hex_bytes(bytes.subspan(f.offset, f.width)));
}

// A field listed under a name of the listing's own.
struct Label {
    // Compared with the table's field name exactly; a label that matches no field has no effect.
    std::string_view field;
    std::string_view shown;
};

// Lists the fields in table order. A field without a label keeps its own name, and if two labels
// name the same field the later one counts.
void list_fields(std::span<const Field> fields, Bytes bytes, DumpFields& out, std::span<const Label> labels = {}) {
    for (const Field& f : fields) {
        std::string_view name = f.name;
        for (const Label& l : labels)
            if (l.field == f.name) name = l.shown;
        list_field(bytes, f, name, out);
    }
}

// Copies the bytes into a record object so that its accessors can be used on them. The span must
// hold at least R::size bytes, which the dump's buffer does because the format's record size is
// R::size.
template <typename R>
R as_record(Bytes bytes) {
    R r;
    std::copy_n(bytes.begin(), R::size, r.bytes().begin());
    return r;
}

// Looks a field up by name and returns a reference into the record type's table. A name the table
// lacks throws, and since the callers look names up inside their listing callbacks, that happens
// when a record is listed, not when the formats are built.
template <typename R>
const Field& table_field(std::string_view name) {
    for (const Field& f : R::fields)
        if (f.name == name) return f;
    throw std::logic_error("no field " + std::string(name));
}

// A format whose fields are its record type's table, in table order.
template <typename R>
FileFormat table_format(std::string record_type, std::string file_name = R::file_name) {
    // The null summary makes dump_record print none. The table is given twice, once inside the
    // listing callback and once as the export's columns, so a format that replaces the callback
    // changes the dump and leaves the export alone.
    return FileFormat{std::move(file_name), std::move(record_type), R::size, false, nullptr,
                      [](Bytes bytes, DumpFields& out) { list_fields(R::fields, bytes, out); }, R::fields};
}

// Like table_format, but the file is read once from its start as one record, and bytes after it
// are ignored.
template <typename R>
FileFormat whole_file_format(std::string record_type) {
    FileFormat format = table_format<R>(std::move(record_type));
    format.single_record = true;
    return format;
}

// Bytes outside printable ASCII become \xNN, which keeps the summary on one line whatever the
// record holds.
std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            q += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            q += hex;
        }
    }
    return q + "\"";
}

// --- The listings that are more than their table ---------------------------

// Option numbers as runs: "0-48 50-99".
std::string option_runs(const SecurityRecord& r) {
    // Walks the options once, joining neighbours that are allowed. If 0 to 2 and 5 are allowed,
    // the first run starts at i = 0, j reaches 2 and gives "0-2"; the next starts at 5 and gives
    // plain "5".
    std::string runs;
    int i = 0;
    while (i < SecurityRecord::option_count) {
        if (!r.option_allowed(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < SecurityRecord::option_count && r.option_allowed(j + 1)) ++j;
        if (!runs.empty()) runs += " ";
        runs += std::to_string(i);
        if (j > i) runs += "-" + std::to_string(j);
        // Option j + 1 is either past the end or not allowed, so the next run cannot touch this
        // one.
        i = j + 1;
    }
    return runs.empty() ? "none" : runs;
}

// Replaces the table listing with the user name and one line of runs for all the flags. Any other
// non-zero bytes of the record therefore appear as unnamed, while the export still has every field
// of the table.
FileFormat security_format() {
    FileFormat format = table_format<SecurityRecord>("SecurityRecord");
    format.fields = [](Bytes bytes, DumpFields& out) {
        list_field(bytes, table_field<SecurityRecord>("user_name"), "user name", out);
        const Field& flags = table_field<SecurityRecord>("option_flags");
        // Marks the flags from their first byte to their end, so those of forbidden options count
        // as named too.
        out.value("option_allowed", flags.offset, flags.end() - flags.offset,
                  option_runs(as_record<SecurityRecord>(bytes)));
    };
    return format;
}

std::string calendar_summary(const CalendarRecord& r) {
    char text[96];
    int count = r.day_count();
    // The last shop day is read at count - 1, so the count must lie between 1 and the number of
    // slots. Otherwise only the count itself is printed, as it stands in the record.
    bool usable = count > 0 && count <= CalendarRecord::shop_day_slots;
    if (usable)
        std::snprintf(text, sizeof text, "month %02d/%02d, %d working days, shop days %d-%d", r.month(), r.year(),
                      count, r.shop_day(0), r.shop_day(count - 1));
    else
        std::snprintf(text, sizeof text, "month %02d/%02d, %d working days", r.month(), r.year(), count);
    return text;
}

// Only the listed days of a month are named: leftovers past day_count show
// as unnamed bytes.
FileFormat calendar_format() {
    FileFormat format = table_format<CalendarRecord>("CalendarRecord");
    format.summary = [](Bytes bytes) { return calendar_summary(as_record<CalendarRecord>(bytes)); };
    format.fields = [](Bytes bytes, DumpFields& out) {
        const int days = as_record<CalendarRecord>(bytes).day_count();
        // Clamped while still signed: a negative day_count cast to size_t would become a huge
        // limit and list every slot.
        const auto listed = static_cast<std::size_t>(std::clamp(days, 0, CalendarRecord::shop_day_slots));
        for (const Field& f : CalendarRecord::fields) {
            // Each array in this table is cut to the same number of days. With a day_count of 21
            // the first 21 elements are shown; with 0 the array's line has an empty value.
            if (f.count > 1)
                list_field(bytes, f, f.name, out, listed);
            else
                list_field(bytes, f, f.name, out);
        }
    };
    return format;
}

// Adds a summary to the table listing. The first byte of the item number tells the state: 0 is an
// empty record, 1 a reserved one, and with anything else the number itself is shown in quotes.
FileFormat item_format() {
    FileFormat format = table_format<ItemRecord>("ItemRecord");
    format.summary = [](Bytes bytes) {
        const ItemRecord r = as_record<ItemRecord>(bytes);
        if (r.item_no_first_byte() == 0) return std::string("empty");
        if (r.item_no_first_byte() == 1) return std::string("reserved");
        return quoted(r.item_no());
    };
    return format;
}

FileFormat work_order_format() {
    FileFormat format = table_format<WorkOrderRecord>("WorkOrderRecord");
    format.fields = [](Bytes bytes, DumpFields& out) {
        // Changes the name in the dump only; the export's column stays first_byte.
        static constexpr Label labels[] = {{"first_byte", "first byte"}};
        list_fields(WorkOrderRecord::fields, bytes, out, labels);
    };
    return format;
}

// The free-record list of a record type's file.
template <typename R>
FileFormat free_list_format() {
    // These lists share one entry layout and differ only in their file name, which comes from the
    // record type they belong to.
    return table_format<FreeRecordEntry>("FreeRecordEntry", R::free_list_name);
}

// find_file_format takes the first entry whose name matches the upper-cased file name, so names
// here must be upper case, and a second entry for the same file would never be found.
std::vector<FileFormat> all_formats() {
    return {
        whole_file_format<ConfigRecord>("ConfigRecord"),
        security_format(),
        whole_file_format<AccountingConfigRecord>("AccountingConfigRecord"),
        calendar_format(),
        item_format(),
        table_format<ItemTreeNode>("ItemTreeNode"),
        table_format<ItemSortEntry>("ItemSortEntry"),
        table_format<ReceivingLocationRecord>("ReceivingLocationRecord"),
        table_format<StructureLinkRecord>("StructureLinkRecord"),
        free_list_format<StructureLinkRecord>(),
        free_list_format<SalesOrderLine>(),
        free_list_format<InvoiceLine>(),
        free_list_format<AllocationRecord>(),
        work_order_format(),
        table_format<AllocationRecord>("AllocationRecord"),
        table_format<InvoiceHeader>("InvoiceHeader"),
        table_format<InvoiceLine>("InvoiceLine"),
        // The module's own files and those of earlier releases.
        table_format<SalesOrderHeader>("SalesOrderHeader"),
        table_format<SalesOrderLine>("SalesOrderLine"),
        table_format<NonInventoryRecord>("NonInventoryRecord"),
        table_format<SalesOrderHistoryRecord>("SalesOrderHistoryRecord"),
        table_format<CustomerRecord>("CustomerRecord"),
        table_format<SalespersonRecord>("SalespersonRecord"),
        table_format<MarketingAccountRecord>("MarketingAccountRecord"),
        table_format<SalesTaxRecord>("SalesTaxRecord"),
        table_format<TermsRecord>("TermsRecord"),
        table_format<VolumeDiscountRecord>("VolumeDiscountRecord"),
        table_format<CommissionHistoryRecord>("CommissionHistoryRecord"),
        table_format<ClassRecord>("ClassRecord"),
        table_format<Release12SalesOrderHeader>("release 1.2 sales order header"),
        table_format<Release12HistoryRecord>("release 1.2 sales order history"),
    };
}

}  // namespace

// Built on the first call and not changed afterwards, so references and pointers to its entries
// stay good until the program ends.
const std::vector<FileFormat>& file_formats() {
    static const std::vector<FileFormat> formats = all_formats();
    return formats;
}

}  // namespace qk::suite
