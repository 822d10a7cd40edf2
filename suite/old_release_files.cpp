/*
 * Builds order, line and history files in the layout of release 12, and item records for release
 * 13. Specs are gathered by chained calls on Release12Files and turned into records when write or
 * one of the record functions is called. Record numbers follow from the order of those calls, with
 * record 0 reserved in each file. order_records and line_records each work out the line numbers
 * for themselves, so they must go through the orders in the same sequence for their links to
 * agree.
 */
#include "suite/old_release_files.h"

#include <algorithm>
#include <cstdio>

#include "records/history.h"
#include "suite/item_files.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// The flags lie in the last bytes of the old records in the order of the
// current record's fields, so they are set there and copied over.
template <typename Current>
void copy_flags(const Current& current, std::span<std::uint8_t> old_flags) {
    // Copies as many bytes from the end of the current record as old_flags holds: a span of 6 gets
    // the last 6. The span must not be longer than the current record.
    std::copy(current.bytes().end() - static_cast<std::ptrdiff_t>(old_flags.size()), current.bytes().end(),
              old_flags.begin());
}

bool is_omitted(const std::vector<std::string>& omitted, const std::string& name) {
    return std::find(omitted.begin(), omitted.end(), name) != omitted.end();
}

}  // namespace

// Fills in what the spec alone decides. The record's own number and the link to its first line
// depend on the other orders, so order_records sets them afterwards.
Release12SalesOrderHeader make_release12_order(const Release12OrderSpec& s) {
    Release12SalesOrderHeader r;
    r.set_so_no(s.so_no);
    r.set_customer_rec(s.customer_rec);
    r.set_account_rec(s.account_rec);
    r.set_salesperson_rec(s.salesperson_rec);
    r.set_so_item_rec(s.so_item_rec);
    r.set_ship_via(s.ship_via);
    r.set_fob(s.fob);
    r.set_customer_po_no(s.customer_po_no);
    r.set_entered_by(s.entered_by);
    r.set_our_order_no(s.our_order_no);
    r.set_remarks(s.remarks);
    r.set_booked_day(s.booked_day);
    r.set_due_day(s.due_day);
    r.set_shipped_day(s.shipped_day);
    r.set_discount_pct(s.discount_pct);
    r.set_sales_tax_rate(s.tax_rate);
    r.set_shipping(s.shipping);
    r.set_material_cost(s.material_cost);
    r.set_labor_cost(s.labor_cost);
    r.set_overhead_cost(s.overhead_cost);
    // A current header serves as scratch space: its setters put the flags at their places, and
    // just its closing bytes go into the old record.
    SalesOrderHeader h;
    h.set_inventory_so(s.flags.inventory_so);
    h.set_printed(s.flags.printed);
    h.set_revision(s.flags.revision);
    h.set_status(s.flags.status);
    copy_flags(h, r.closing_bytes());
    return r;
}

Release12HistoryRecord make_release12_history(const Release12HistorySpec& s) {
    Release12HistoryRecord r;
    r.set_so_no(s.so_no);
    r.set_account_rec(s.account_rec);
    r.set_customer_rec(s.customer_rec);
    r.set_salesperson_rec(s.salesperson_rec);
    r.set_ship_via(s.ship_via);
    r.set_fob(s.fob);
    r.set_terms_text(s.terms_text);
    r.set_customer_po_no(s.customer_po_no);
    r.set_entered_by(s.entered_by);
    r.set_our_order_no(s.our_order_no);
    r.set_remarks(s.remarks);
    r.set_booked_day(s.booked_day);
    r.set_due_day(s.due_day);
    r.set_shipped_day(s.shipped_day);
    r.set_discount_pct(s.discount_pct);
    r.set_tax_rate(s.tax_rate);
    r.set_shipping(s.shipping);
    r.set_price(s.price);
    r.set_material_cost(s.material_cost);
    r.set_labor_cost(s.labor_cost);
    r.set_overhead_cost(s.overhead_cost);
    // The same way as for orders, but history has just two flags to set; other bytes in the copied
    // range keep the defaults of a new history record.
    SalesOrderHistoryRecord h;
    h.set_inventory_so(s.inventory_so);
    h.set_revision(s.revision);
    copy_flags(h, r.closing_bytes());
    return r;
}

Release12SalesOrderHeader reserved_release12_order() {
    Release12SalesOrderHeader r;
    // An octal escape takes at most three digits, so this is the byte 1 followed by the text
    // 234567890, ten characters in all.
    r.set_so_no("\001234567890");
    return r;
}

Release12HistoryRecord reserved_release12_history() {
    Release12HistoryRecord r;
    r.set_so_no("\001234567890");
    return r;
}

// The first order added becomes record 1, the next record 2. Returning the object lets calls be
// chained.
Release12Files& Release12Files::order(Release12OrderSpec spec) {
    orders_.push_back(std::move(spec));
    return *this;
}

Release12Files& Release12Files::history(Release12HistorySpec spec) {
    history_.push_back(std::move(spec));
    return *this;
}

// Replaces the reserved record that order_records would otherwise put at record 0; a second call
// overrides the first.
Release12Files& Release12Files::order_record_zero(const Release12SalesOrderHeader& record) {
    order_zero_ = record;
    return *this;
}

Release12Files& Release12Files::history_record_zero(const Release12HistoryRecord& record) {
    history_zero_ = record;
    return *this;
}

Release12Files& Release12Files::omit(std::string file_name) {
    omitted_.push_back(std::move(file_name));
    return *this;
}

// next_line runs ahead over the line file. For orders with 2, 0 and 3 lines, the first links to
// line record 1, the second gets no link, and the third links to record 3.
std::vector<Release12SalesOrderHeader> Release12Files::order_records() const {
    std::vector<Release12SalesOrderHeader> records{order_zero_.value_or(reserved_release12_order())};
    std::int16_t next_line = 1;
    for (const Release12OrderSpec& spec : orders_) {
        Release12SalesOrderHeader r = make_release12_order(spec);
        // The size before the push is the number this record is about to get.
        r.set_self_rec(static_cast<std::int16_t>(records.size()));
        if (!spec.lines.empty()) r.set_first_line_link(next_line);
        next_line = static_cast<std::int16_t>(next_line + spec.lines.size());
        records.push_back(r);
    }
    return records;
}

// Lays the lines of all orders one after another from record 1 on. With orders of 2, 0 and 3
// lines, the first owns records 1 and 2 and the third owns 3 to 5.
std::vector<SalesOrderLine> Release12Files::line_records() const {
    std::vector<SalesOrderLine> records{SalesOrderLine::reserved()};
    for (std::size_t o = 0; o < orders_.size(); ++o) {
        const auto& lines = orders_[o].lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto rec = static_cast<std::int16_t>(records.size());
            SalesOrderLine line;
            line.set_so_rec(static_cast<std::int16_t>(o + 1));
            line.set_item_rec(lines[i].item_rec);
            // Lines of one order are neighbours, so the links are the record numbers on either
            // side. 0 ends the chain at both ends, which works because record 0 is never a real
            // line. Records 3 to 5 get the previous links 0, 3, 4 and the next links 4, 5, 0.
            line.set_prev_line_link(i == 0 ? 0 : static_cast<std::int16_t>(rec - 1));
            line.set_next_line_link(i + 1 == lines.size() ? 0 : static_cast<std::int16_t>(rec + 1));
            line.set_line_no(static_cast<std::int16_t>(i + 1));
            line.set_unit_price(lines[i].unit_price);
            line.set_qty_ordered(lines[i].qty_ordered);
            line.set_qty_shipped(lines[i].qty_shipped);
            line.set_discount_applies(lines[i].discount_applies ? 'Y' : 'N');
            records.push_back(line);
        }
    }
    return records;
}

std::vector<Release12HistoryRecord> Release12Files::history_records() const {
    std::vector<Release12HistoryRecord> records{history_zero_.value_or(reserved_release12_history())};
    for (const Release12HistorySpec& spec : history_) records.push_back(make_release12_history(spec));
    return records;
}

// An omitted file is skipped, not deleted, so one already in data_dir stays. Names are compared
// exactly, and a name that matches none of the three files has no effect.
void Release12Files::write(const std::string& data_dir) const {
    if (!is_omitted(omitted_, Release12SalesOrderHeader::file_name))
        write_records(in_dir(data_dir, Release12SalesOrderHeader::file_name), order_records());
    if (!is_omitted(omitted_, SalesOrderLine::file_name))
        write_records(in_dir(data_dir, SalesOrderLine::file_name), line_records());
    if (!is_omitted(omitted_, Release12HistoryRecord::file_name))
        write_records(in_dir(data_dir, Release12HistoryRecord::file_name), history_records());
}

// Makes count numbered items after the reserved record, so item n sits in record n. classes is a
// divisor and must be at least 1.
std::vector<ItemRecord> release13_items(std::size_t count, std::int16_t classes) {
    std::vector<ItemRecord> records{ItemRecord::reserved()};
    records.reserve(count + 1);
    for (std::size_t n = 1; n <= count; ++n) {
        char item_no[16];
        // Five digits with leading zeros keep the numbers in text order up to ITEM99999.
        std::snprintf(item_no, sizeof item_no, "ITEM%05zu", n);
        ItemSpec spec;
        spec.item_no = item_no;
        spec.description = "PART";
        // Deals the classes out in turn from 1: with 3 classes, items 1 to 4 get classes 1, 2, 3
        // and 1.
        spec.class_no = static_cast<std::int16_t>((n - 1) % static_cast<std::size_t>(classes) + 1);
        records.push_back(make_item(spec));
    }
    return records;
}

}  // namespace qk::suite
