// The table of file formats that `qksuite dump` knows: one entry per file
// of the system. A new record family adds its entry here.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "frame/config_record.h"
#include "frame/item_record.h"
#include "orders/receiving_location_record.h"
#include "orders/structure_records.h"
#include "shipping/invoice_records.h"
#include "shipping/work_order_records.h"
#include "suite/dump.h"
#include "ui/calendar_record.h"

namespace qk::suite {

namespace {

std::string none(const auto&) { return {}; }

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

void config_fields(const ConfigRecord& r, DumpFields& f) {
    f.text("company_name", 0, 18, r.company_name());
    f.text("maindir", 18, 16, r.maindir());
    f.text("data_dir", 34, 16, r.data_dir());
    f.text("module_dir", 50, 27, r.module_dir());
    f.number("inventory_account_no", 77, 2, r.inventory_account_no());
    f.character("accounting_installed", 90, r.accounting_installed());
    f.character("memory_report", 91, r.memory_report());
    f.number("security_user", 92, 1, r.security_user());
    f.character("price_from_item_file", 93, r.price_from_item_file());
    f.character("work_orders_for_so", 94, r.work_orders_for_so());
    f.number("so_lead_time", 95, 1, r.so_lead_time());
    f.character("preprinted_so_form", 97, r.preprinted_so_form());
    f.text("last_commission_close", 130, 9, r.last_commission_close());
    f.number("item_sort_stale", 139, 1, r.item_sort_stale());
    f.number("items_added", 140, 1, r.items_added());
}

// Option numbers as runs: "0-48 50-99".
std::string option_runs(const SecurityRecord& r) {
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
        i = j + 1;
    }
    return runs.empty() ? "none" : runs;
}

void security_fields(const SecurityRecord& r, DumpFields& f) {
    std::string name;
    for (int i = 0; i < 32 && r.bytes()[i] != 0; ++i) name += static_cast<char>(r.bytes()[i]);
    f.text("user name", 0, 32, name);
    f.value("option_allowed", 32, 100, option_runs(r));
}

void accounting_fields(const AccountingConfigRecord& r, DumpFields& f) {
    f.character("open_invoices", 7, r.open_invoices());
    f.number("next_invoice_no", 29, 2, r.next_invoice_no());
}

std::string calendar_summary(const CalendarRecord& r) {
    char text[96];
    int count = r.day_count();
    bool usable = count > 0 && count <= CalendarRecord::shop_day_slots;
    if (usable)
        std::snprintf(text, sizeof text, "month %02d/%02d, %d working days, shop days %d-%d", r.month(), r.year(), count,
                      r.shop_day(0), r.shop_day(count - 1));
    else
        std::snprintf(text, sizeof text, "month %02d/%02d, %d working days", r.month(), r.year(), count);
    return text;
}

void calendar_fields(const CalendarRecord& r, DumpFields& f) {
    f.number("year", 0, 2, r.year());
    f.number("month", 2, 2, r.month());
    int count = std::clamp<int>(r.day_count(), 0, CalendarRecord::shop_day_slots);
    std::string days, shop_days;
    for (int i = 0; i < count; ++i) {
        days += (i ? " " : "") + std::to_string(r.work_day(i));
        shop_days += (i ? " " : "") + std::to_string(r.shop_day(i));
    }
    // Only the listed entries are named: leftovers past day_count show as unnamed bytes.
    f.value("work_days", 4, static_cast<std::size_t>(count), days);
    f.value("shop_days", 37, static_cast<std::size_t>(count) * 2, shop_days);
    f.number("day_count", 101, 2, r.day_count());
    f.number("last_shop_day", 103, 2, r.last_shop_day());
}

std::string item_summary(const ItemRecord& r) {
    if (r.item_no_first_byte() == 0) return "empty";
    if (r.item_no_first_byte() == 1) return "reserved";
    return quoted(r.item_no());
}

void item_fields(const ItemRecord& r, DumpFields& f) {
    f.number("first_structure_link", 0, 2, r.first_structure_link());
    f.number("first_where_used_link", 2, 2, r.first_where_used_link());
    f.number("first_allocation_link", 8, 2, r.first_allocation_link());
    f.text("item_no", 12, 16, r.item_no());
    f.text("description", 28, 21, r.description());
    f.character("source_code", 49, r.source_code());
    f.text("unit_of_measure", 50, 11, r.unit_of_measure());
    f.number("structure_level", 61, 2, r.structure_level());
    f.number("class_no", 63, 2, r.class_no());
    f.number("item_type", 65, 2, r.item_type());
    f.number("lead_time", 67, 2, r.lead_time());
    f.number("qty_on_hand", 69, 4, r.qty_on_hand());
    f.number("qty_on_work_orders", 73, 4, r.qty_on_work_orders());
    f.number("qty_allocated", 77, 4, r.qty_allocated());
    f.number("qty_used", 101, 4, r.qty_used());
    f.real("unit_price", 109, 4, r.unit_price());
    f.real("labor_cost", 121, 4, r.labor_cost());
    f.real("material_cost", 125, 4, r.material_cost());
    f.real("overhead_cost", 129, 4, r.overhead_cost());
    f.real("material_cost_2", 133, 4, r.material_cost_2());
    f.real("labor_cost_2", 137, 4, r.labor_cost_2());
    f.real("overhead_cost_2", 141, 4, r.overhead_cost_2());
    f.number("first_so_line_link", 169, 2, r.first_so_line_link());
    f.number("so_link", 171, 2, r.so_link());
    f.number("qty_on_sales_orders", 173, 4, r.qty_on_sales_orders());
    f.number("volume_discount_link", 177, 2, r.volume_discount_link());
    f.number("work_order_link", 179, 2, r.work_order_link());
    f.number("prev_in_class", 181, 2, r.prev_in_class());
    f.number("next_in_class", 183, 2, r.next_in_class());
    f.number("so_item_flag", 185, 1, r.so_item_flag());
}

void tree_fields(const ItemTreeNode& r, DumpFields& f) {
    f.text("key", 0, 16, r.key());
    f.number("item_record", 16, 2, r.item_record());
    f.number("left", 18, 2, r.left());
    f.number("right", 20, 2, r.right());
}

void sort_fields(const ItemSortEntry& r, DumpFields& f) {
    f.text("item_no", 0, 16, r.item_no());
    f.number("class_no", 16, 2, r.class_no());
    f.number("item_record", 18, 2, r.item_record());
}

void location_fields(const ReceivingLocationRecord& r, DumpFields& f) {
    f.text("name1", 0, 26, r.name1());
    f.text("name2", 26, 26, r.name2());
    f.text("street", 52, 26, r.street());
    f.text("city_st", 78, 21, r.city_st());
    f.text("zip", 99, 11, r.zip());
    f.number("location_no", 125, 2, r.location_no());
}

void free_entry_fields(const FreeRecordEntry& r, DumpFields& f) {
    f.number("record_no", 0, 2, r.record_no());
    f.number("taken", 2, 2, r.taken());
}

void structure_fields(const StructureLinkRecord& r, DumpFields& f) {
    f.number("component_item_rec", 0, 2, r.component_item_rec());
    f.number("parent_item_rec", 2, 2, r.parent_item_rec());
    f.number("prev_in_parent", 4, 2, r.prev_in_parent());
    f.number("next_in_parent", 6, 2, r.next_in_parent());
    f.number("prev_in_component", 8, 2, r.prev_in_component());
    f.number("next_in_component", 10, 2, r.next_in_component());
    f.real("qty_per", 12, 4, r.qty_per());
}

void work_order_fields(const WorkOrderRecord& r, DumpFields& f) {
    f.number("first byte", 0, 1, r.first_byte());
    f.number("first_allocation_link", 87, 2, r.first_allocation_link());
}

void allocation_fields(const AllocationRecord& r, DumpFields& f) {
    f.number("item_rec", 0, 2, r.item_rec());
    f.number("wo_rec", 2, 2, r.wo_rec());
    f.number("prev_in_wo", 4, 2, r.prev_in_wo());
    f.number("next_in_wo", 6, 2, r.next_in_wo());
    f.number("prev_in_item", 8, 2, r.prev_in_item());
    f.number("next_in_item", 10, 2, r.next_in_item());
    f.real("qty_required", 12, 4, r.qty_required());
    f.real("qty_issued", 16, 4, r.qty_issued());
}

void invoice_fields(const InvoiceHeader& r, DumpFields& f) {
    f.number("invoice_no", 0, 2, r.invoice_no());
    f.number("self_rec", 2, 2, r.self_rec());
    f.number("customer_rec", 4, 2, r.customer_rec());
    f.number("salesperson_rec", 6, 2, r.salesperson_rec());
    f.number("terms_rec", 8, 2, r.terms_rec());
    f.text("so_no", 10, 11, r.so_no());
    f.number("first_line_link", 21, 2, r.first_line_link());
    f.text("ship_via", 25, 19, r.ship_via());
    f.text("fob", 44, 16, r.fob());
    f.text("customer_po_no", 60, 16, r.customer_po_no());
    f.text("entered_by", 76, 11, r.entered_by());
    f.text("our_order_no", 87, 16, r.our_order_no());
    f.text("remarks", 103, 21, r.remarks());
    f.number("booked_day", 124, 2, r.booked_day());
    f.number("shipped_day", 126, 2, r.shipped_day());
    f.number("invoice_day", 128, 2, r.invoice_day());
    f.real("discount_pct", 132, 4, r.discount_pct());
    f.real("price", 136, 8, r.price());
    f.real("discount", 144, 8, r.discount());
    f.real("sales_tax", 152, 8, r.sales_tax());
    f.real("shipping", 160, 8, r.shipping());
    f.real("total", 168, 8, r.total());
    f.character("printed", 203, r.printed());
    f.number("status", 205, 1, r.status());
}

void invoice_line_fields(const InvoiceLine& r, DumpFields& f) {
    f.number("invoice_rec", 0, 2, r.invoice_rec());
    f.text("item_no", 2, 16, r.item_no());
    f.text("description", 18, 21, r.description());
    f.number("prev_line_link", 39, 2, r.prev_line_link());
    f.number("next_line_link", 41, 2, r.next_line_link());
    f.number("line_no", 43, 2, r.line_no());
    f.real("unit_price", 45, 4, r.unit_price());
    f.real("qty_due", 49, 4, r.qty_due());
    f.real("qty_shipped", 53, 4, r.qty_shipped());
    f.number("discount_applies", 57, 2, r.discount_applies());
}

// The module's own files and those of earlier releases are listed
// straight from their bytes, field by field from a table of the layout.
template <std::size_t N>
struct RawRecord : RecordBytes<N> {
    using RecordBytes<N>::i8;
    using RecordBytes<N>::i16;
    using RecordBytes<N>::i32;
    using RecordBytes<N>::f32;
    using RecordBytes<N>::f64;
    using RecordBytes<N>::ch;
    using RecordBytes<N>::text;
};

enum class Kind { i8, i16, i32, f32, f64, ch, text, i32x5, f32x5 };

struct Field {
    const char* name;
    std::size_t offset;
    Kind kind;
    std::size_t width = 0;  // text only
};

template <std::size_t N>
void raw_fields(const RawRecord<N>& r, const std::vector<Field>& table, DumpFields& f) {
    for (const auto& d : table) {
        std::size_t o = d.offset;
        switch (d.kind) {
            case Kind::i8: f.number(d.name, o, 1, r.i8(o)); break;
            case Kind::i16: f.number(d.name, o, 2, r.i16(o)); break;
            case Kind::i32: f.number(d.name, o, 4, r.i32(o)); break;
            case Kind::f32: f.real(d.name, o, 4, r.f32(o)); break;
            case Kind::f64: f.real(d.name, o, 8, r.f64(o)); break;
            case Kind::ch: f.character(d.name, o, r.ch(o)); break;
            case Kind::text: f.text(d.name, o, d.width, r.text(o, d.width)); break;
            case Kind::i32x5:
            case Kind::f32x5: {
                std::string shown;
                for (std::size_t k = 0; k < 5; ++k) {
                    char value[32];
                    auto end = d.kind == Kind::i32x5 ? std::to_chars(value, value + sizeof value, r.i32(o + 4 * k))
                                                     : std::to_chars(value, value + sizeof value, r.f32(o + 4 * k));
                    shown += (k ? " " : "") + std::string(value, end.ptr);
                }
                f.value(d.name, o, 20, shown);
                break;
            }
        }
    }
}

template <std::size_t N>
FileFormat raw_format(std::string file_name, std::string record_type, std::vector<Field> table) {
    return format_of<RawRecord<N>>(
        std::move(file_name), std::move(record_type),
        [table](const RawRecord<N>& r, DumpFields& f) { raw_fields(r, table, f); }, none<RawRecord<N>>);
}

using K = Kind;

std::vector<FileFormat> module_formats() {
    return {
        raw_format<223>("QKSON.DAT", "SalesOrderHeader",
                        {{"so_no", 0, K::text, 11}, {"self_rec", 11, K::i16}, {"customer_rec", 13, K::i16},
                         {"account_rec", 15, K::i16}, {"salesperson_rec", 17, K::i16}, {"terms_rec", 19, K::i16},
                         {"so_item_rec", 21, K::i16}, {"first_line_link", 23, K::i16}, {"ship_via", 25, K::text, 19},
                         {"fob", 44, K::text, 16}, {"customer_po_no", 60, K::text, 16},
                         {"entered_by", 76, K::text, 11}, {"our_order_no", 87, K::text, 16},
                         {"remarks", 103, K::text, 21}, {"booked_day", 124, K::i16}, {"due_day", 126, K::i16},
                         {"shipped_day", 128, K::i16}, {"discount_pct", 130, K::f32}, {"price", 134, K::f64},
                         {"discount", 142, K::f64}, {"sales_tax", 150, K::f64}, {"shipping", 158, K::f64},
                         {"total", 166, K::f64}, {"material_cost", 174, K::f64}, {"labor_cost", 182, K::f64},
                         {"overhead_cost", 190, K::f64}, {"inventory_so", 198, K::ch}, {"printed", 199, K::ch},
                         {"revision", 200, K::i8}, {"status", 201, K::i8}}),
        raw_format<48>("QKSOLN.DAT", "SalesOrderLine",
                       {{"so_rec", 0, K::i16}, {"item_rec", 2, K::i16}, {"nonstock_rec", 4, K::i16},
                        {"prev_line_link", 6, K::i16}, {"next_line_link", 8, K::i16},
                        {"prev_item_line_link", 10, K::i16}, {"next_item_line_link", 12, K::i16},
                        {"line_no", 14, K::i16}, {"unit_price", 16, K::f32}, {"qty_ordered", 20, K::f32},
                        {"qty_shipped", 24, K::f32}, {"shipped_day", 28, K::i16}, {"due_day", 30, K::i16},
                        {"discount_applies", 32, K::i16}}),
        raw_format<51>("QKSONI.DAT", "NonInventoryRecord",
                       {{"item_no", 0, K::text, 16}, {"description", 16, K::text, 21}}),
        raw_format<240>("QKSOHIN.DAT", "SalesOrderHistoryRecord",
                        {{"so_no", 0, K::text, 11}, {"account_rec", 11, K::i16}, {"customer_rec", 13, K::i16},
                         {"salesperson_rec", 15, K::i16}, {"ship_via", 17, K::text, 19}, {"fob", 36, K::text, 16},
                         {"terms_text", 52, K::text, 21}, {"customer_po_no", 73, K::text, 16},
                         {"entered_by", 89, K::text, 11}, {"our_order_no", 100, K::text, 16},
                         {"remarks", 116, K::text, 21}, {"booked_day", 137, K::i16}, {"due_day", 139, K::i16},
                         {"shipped_day", 141, K::i16}, {"discount_pct", 143, K::f32}, {"tax_rate", 147, K::f32},
                         {"price", 151, K::f64}, {"discount", 159, K::f64}, {"sales_tax", 167, K::f64},
                         {"shipping", 175, K::f64}, {"total", 183, K::f64}, {"material_cost", 191, K::f64},
                         {"labor_cost", 199, K::f64}, {"overhead_cost", 207, K::f64}, {"inventory_so", 215, K::ch},
                         {"revision", 216, K::i8}}),
        raw_format<286>("QKCU.DAT", "CustomerRecord",
                        {{"bill_to_name1", 0, K::text, 26}, {"bill_to_name2", 26, K::text, 26},
                         {"bill_to_street", 52, K::text, 26}, {"bill_to_city_st", 78, K::text, 21},
                         {"bill_to_zip", 99, K::text, 11}, {"bill_to_phone", 110, K::text, 15},
                         {"ship_to_name1", 125, K::text, 26}, {"ship_to_name2", 151, K::text, 26},
                         {"ship_to_street", 177, K::text, 26}, {"ship_to_city_st", 203, K::text, 21},
                         {"ship_to_zip", 224, K::text, 11}, {"ship_to_phone", 235, K::text, 15},
                         {"customer_no", 250, K::i16}, {"salesperson_no", 252, K::i16}, {"terms_rec", 254, K::i16},
                         {"tax_rec", 256, K::i16}, {"tax_exempt", 258, K::text, 2},
                         {"finance_charge_pct", 260, K::f32}, {"credit_limit", 264, K::f32},
                         {"balance", 268, K::f32}, {"discount_pct", 272, K::f32}}),
        raw_format<82>("QKSP.DAT", "SalespersonRecord",
                       {{"last_name", 0, K::text, 16}, {"salesperson_no", 16, K::i16}, {"first_name", 18, K::text, 11},
                        {"clock_no", 29, K::i16}, {"region", 31, K::i16}, {"bookings", 33, K::f32},
                        {"shipments", 37, K::f32}, {"booking_rate", 41, K::f32}, {"shipping_rate", 45, K::f32},
                        {"commission", 49, K::f32}, {"last_activity_day", 53, K::i16}, {"self_rec", 55, K::i16}}),
        raw_format<53>("QKSAC.DAT", "MarketingAccountRecord",
                       {{"account_no", 0, K::i16}, {"description", 2, K::text, 26}}),
        raw_format<24>("QKST.DAT", "SalesTaxRecord",
                       {{"tax_code", 0, K::text, 4}, {"description", 4, K::text, 16}, {"tax_rate", 20, K::f32}}),
        raw_format<26>("QKTM.DAT", "TermsRecord",
                       {{"terms_code", 0, K::text, 2}, {"description", 2, K::text, 16}, {"net_days", 18, K::i16},
                        {"discount_days", 20, K::i16}, {"discount_pct", 22, K::f32}}),
        raw_format<96>("QKVD.DAT", "VolumeDiscountRecord",
                       {{"item_no", 0, K::text, 16}, {"break_qty", 16, K::i32x5}, {"break_price", 56, K::f32x5}}),
        raw_format<41>("QKCH.DAT", "CommissionHistoryRecord",
                       {{"salesperson_rec", 0, K::i16}, {"bookings", 2, K::f32}, {"shipments", 6, K::f32},
                        {"booking_rate", 10, K::f32}, {"shipping_rate", 14, K::f32}, {"commission", 18, K::f32},
                        {"last_activity_day", 22, K::i16}, {"closed_day", 24, K::i16}}),
        raw_format<53>("QKCL.DAT", "ClassRecord",
                       {{"class_no", 0, K::i16}, {"description", 2, K::text, 26}, {"first_item_link", 28, K::i16},
                        {"item_count", 30, K::i16}}),
        // Release 1.2 files, as far as the upgrade reads them.
        raw_format<206>("QKSO.DAT", "release 1.2 sales order header",
                        {{"so_no", 0, K::text, 11}, {"self_rec", 11, K::i16}, {"customer_rec", 13, K::i16},
                         {"account_rec", 15, K::i16}, {"salesperson_rec", 17, K::i16}, {"so_item_rec", 19, K::i16},
                         {"first_line_link", 21, K::i16}, {"ship_via", 23, K::text, 19}, {"fob", 42, K::text, 16},
                         {"customer_po_no", 79, K::text, 16}, {"entered_by", 95, K::text, 11},
                         {"our_order_no", 106, K::text, 16}, {"remarks", 122, K::text, 21},
                         {"booked_day", 143, K::i16}, {"due_day", 145, K::i16}, {"shipped_day", 147, K::i16},
                         {"discount_pct", 149, K::f32}, {"sales_tax_rate", 157, K::f32}, {"shipping", 161, K::f32},
                         {"material_cost", 169, K::f32}, {"labor_cost", 173, K::f32}, {"overhead_cost", 177, K::f32},
                         {"inventory_so", 181, K::ch}, {"printed", 182, K::ch}, {"revision", 183, K::i8},
                         {"status", 184, K::i8}}),
        raw_format<196>("QKSOHI.DAT", "release 1.2 sales order history",
                        {{"so_no", 0, K::text, 11}, {"account_rec", 11, K::i16}, {"customer_rec", 13, K::i16},
                         {"salesperson_rec", 15, K::i16}, {"ship_via", 17, K::text, 19}, {"fob", 36, K::text, 16},
                         {"terms_text", 52, K::text, 21}, {"customer_po_no", 73, K::text, 16},
                         {"entered_by", 89, K::text, 11}, {"our_order_no", 100, K::text, 16},
                         {"booked_day", 116, K::i16}, {"due_day", 118, K::i16}, {"remarks", 120, K::text, 21},
                         {"shipped_day", 141, K::i16}, {"discount_pct", 143, K::f32}, {"tax_rate", 147, K::f32},
                         {"shipping", 151, K::f32}, {"price", 155, K::f32}, {"material_cost", 159, K::f32},
                         {"labor_cost", 163, K::f32}, {"overhead_cost", 167, K::f32}, {"inventory_so", 171, K::ch},
                         {"revision", 172, K::i8}}),
    };
}

std::vector<FileFormat> make_formats() {
    using F = FreeRecordEntry;
    return {
        format_of<ConfigRecord>("QKCFG.BIN", "ConfigRecord", config_fields, none<ConfigRecord>, true),
        format_of<SecurityRecord>("QKSECU.DAT", "SecurityRecord", security_fields, none<SecurityRecord>),
        format_of<AccountingConfigRecord>("QKACCFG.DAT", "AccountingConfigRecord", accounting_fields,
                                          none<AccountingConfigRecord>, true),
        format_of<CalendarRecord>("QKCAL.DAT", "CalendarRecord", calendar_fields, calendar_summary),
        format_of<ItemRecord>("QKITEM.DAT", "ItemRecord", item_fields, item_summary),
        format_of<ItemTreeNode>("QKIDX2.DAT", "ItemTreeNode", tree_fields, none<ItemTreeNode>),
        format_of<ItemSortEntry>("QKIDX1.DAT", "ItemSortEntry", sort_fields, none<ItemSortEntry>),
        format_of<ReceivingLocationRecord>("QKRL.DAT", "ReceivingLocationRecord", location_fields,
                                           none<ReceivingLocationRecord>),
        format_of<StructureLinkRecord>("QKPS.DAT", "StructureLinkRecord", structure_fields,
                                       none<StructureLinkRecord>),
        format_of<F>("QKPSPTR.DAT", "FreeRecordEntry", free_entry_fields, none<F>),
        format_of<F>("QKSLNPTR.DAT", "FreeRecordEntry", free_entry_fields, none<F>),
        format_of<F>("QKILNPTR.DAT", "FreeRecordEntry", free_entry_fields, none<F>),
        format_of<F>("QKALPTR.DAT", "FreeRecordEntry", free_entry_fields, none<F>),
        format_of<WorkOrderRecord>("QKWO.DAT", "WorkOrderRecord", work_order_fields, none<WorkOrderRecord>),
        format_of<AllocationRecord>("QKAL.DAT", "AllocationRecord", allocation_fields, none<AllocationRecord>),
        format_of<InvoiceHeader>("QKINV.DAT", "InvoiceHeader", invoice_fields, none<InvoiceHeader>),
        format_of<InvoiceLine>("QKINVLN.DAT", "InvoiceLine", invoice_line_fields, none<InvoiceLine>),
    };
}

std::vector<FileFormat> all_formats() {
    std::vector<FileFormat> formats = make_formats();
    for (auto& f : module_formats()) formats.push_back(std::move(f));
    return formats;
}

}  // namespace

const std::vector<FileFormat>& file_formats() {
    static const std::vector<FileFormat> formats = all_formats();
    return formats;
}

}  // namespace qk::suite
