// Every record type's field table: it fits its record, its fields do not
// overlap, and every accessor reads and writes exactly the bytes its field
// names, little-endian, with random values over random record bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

namespace qk {
namespace {

// An empty carrier for a list of types. Passing Types<...>{} as an argument lets a function
// template deduce the whole pack, and no record is constructed to do it. A record type gets the
// table checks and the reserved check by standing in the list below.
template <typename... R>
struct Types {};
using AllRecords =
    Types<AllocationRecord, CalendarRecord, CommissionHistoryRecord, ConfigRecord, AccountingConfigRecord,
          CustomerRecord, FreeRecordEntry, SalesOrderHistoryRecord, InvoiceHeader, InvoiceLine, ItemRecord, ClassRecord,
          ItemTreeNode, ItemSortEntry, MarketingAccountRecord, ReceivingLocationRecord, Release12SalesOrderHeader,
          Release12HistoryRecord, SalesOrderHeader, SalesOrderLine, NonInventoryRecord, SalesTaxRecord,
          SalespersonRecord, SecurityRecord, StructureLinkRecord, TermsRecord, VolumeDiscountRecord, WorkOrderRecord>;

// --- Tables ---------------------------------------------------------------

template <typename R>
void check_table(std::set<std::string>& file_names) {
    // The trace adds the record size to each failure reported from this scope, including those
    // whose own message names only a field. Two record types of equal size get the same text, so
    // the field name is then needed to tell them apart.
    SCOPED_TRACE(::testing::Message() << R::size << "-byte record");
    EXPECT_TRUE(fields_fit(R::fields, R::size));
    // The order in which a table lists its fields is not checked, so pointers to the entries are
    // sorted by offset here. The table itself stays as declared.
    std::vector<const Field*> by_offset;
    for (const Field& f : R::fields) by_offset.push_back(&f);
    std::sort(by_offset.begin(), by_offset.end(), [](const Field* a, const Field* b) { return a->offset < b->offset; });
    // Comparing neighbours is enough once the fields are sorted by start: if each one ends before
    // the next begins, no two further apart can meet. Writing i + 1 < size() rather than i <
    // size() - 1 matters because the size is unsigned, and an empty table would otherwise wrap to
    // a huge bound.
    for (std::size_t i = 0; i + 1 < by_offset.size(); ++i) {
        // end() is the first offset after the field, so touching is allowed: a field at 2 that
        // ends at 6 may be followed by one at 6, but not by one at 5. Gaps between fields pass
        // too, because a table need not name every byte of its record.
        EXPECT_LE(by_offset[i]->end(), by_offset[i + 1]->offset)
            << by_offset[i]->name << " runs into " << by_offset[i + 1]->name;
    }
    for (const Field& f : R::fields) {
        if (f.type == FieldType::text) {
            EXPECT_GE(f.width, 2u) << f.name;  // room for a character and the NUL
        } else if (f.type != FieldType::bytes) {
            // Numbers must have exactly the width that goes with their type, or the table would
            // describe more or fewer bytes than a value occupies. Fields of type bytes are left
            // out of both checks and may have whatever width the table gives.
            EXPECT_EQ(f.width, natural_width(f.type)) << f.name;
        }
    }
    // Record types without a file_name skip this block. The requires test is made at compile time
    // and the branch is discarded for them, so they need not declare a dummy name.
    if constexpr (requires { R::file_name; }) {
        const std::string name = R::file_name;
        // insert() reports in second whether the name was new. The set is handed from one record
        // type to the next, so the second type to claim a name fails here, and the message gives
        // the name but not the first claimant.
        EXPECT_TRUE(file_names.insert(name).second) << name << " is named by two record types";
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test: it gives 0 for a name that starts with QK and npos for one that has it
        // further on.
        EXPECT_EQ(name.rfind("QK", 0), 0u) << name;
        EXPECT_LE(name.size(), 12u) << name;
    }
}

template <typename... R>
void check_tables(Types<R...>) {
    // One set serves the whole fold below. Were it created inside check_table, each type would
    // start with an empty set and a repeated name could not be noticed. The comma fold runs the
    // types from left to right, in the order of the list.
    std::set<std::string> file_names;
    (check_table<R>(file_names), ...);
}

// The argument is there for its type alone; check_tables deduces the record types from it. A
// failed expectation does not stop the fold, so one run reports the trouble in all the tables.
TEST(FieldTables, EveryTableFitsItsRecordWithoutOverlapsAndEveryFileHasOneType) { check_tables(AllRecords{}); }

// Applies only to types that have both a static reserved() and an is_free() member. The second
// requires needs a parameter r because is_free() is called on an object. Types lacking either one
// compile to an empty function and pass without a word.
template <typename R>
void check_reserved() {
    if constexpr (requires { R::reserved(); } && requires(R r) { r.is_free(); }) {
        EXPECT_FALSE(R::reserved().is_free()) << R::size << "-byte record";
    }
}

template <typename... R>
void check_all_reserved(Types<R...>) {
    (check_reserved<R>(), ...);
}

// Reserved and free are two readings of the same record bytes, and this keeps them apart: the
// value that reserved() builds must not satisfy the type's own is_free().
TEST(FieldTables, NoReservedRecordIsFree) { check_all_reserved(AllRecords{}); }

// --- Accessors against the tables ------------------------------------------

template <typename T>
T random_value(std::mt19937& rng, const Field& f) {
    // The branch follows the type the getter returns, not the type in the table. With if constexpr
    // only the chosen branch is compiled for a given T, which is what lets the branches return
    // such different things.
    if constexpr (std::is_same_v<T, std::string>) {
        // The longest text is one short of the width, which leaves room for the NUL: a width of 8
        // gives lengths 0 to 7, the empty text included. A width of 0 would wrap around here, but
        // the table check asks for at least 2.
        std::uniform_int_distribution<std::size_t> length(0, f.width - 1);
        // Printable ASCII only, so no NUL can fall inside the text and cut it short when it is
        // read back. Spaces may come at either end, so a setter or getter that trims blanks would
        // fail the round trip. The distribution is over int because the standard does not allow it
        // for char.
        std::uniform_int_distribution<int> letter(0x20, 0x7E);
        std::string text(length(rng), ' ');
        for (char& c : text) c = static_cast<char>(letter(rng));
        return text;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Drawn in the accessor's own precision. A float field gets a value that is already a
        // float, so nothing is rounded on the way in and the comparisons in round_trip can be
        // exact.
        std::uniform_real_distribution<T> value(-1e6, 1e6);
        return value(rng);
    } else if constexpr (std::is_same_v<T, char>) {
        // Codes 1 to 255 cover the upper half of the character set as well; zero is not drawn.
        // Where char is signed, the codes from 128 up become negative values, which round_trip
        // allows for when it looks at the raw byte.
        return static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
    } else {
        // The whole range of T is used, both ends included, so an 8-bit signed field sees -128 to
        // 127. The draw is made as long long since the standard distribution is not defined for
        // 8-bit integers, and T's limits must therefore fit in a long long.
        std::uniform_int_distribution<long long> value(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        return static_cast<T>(value(rng));
    }
}

// The accessor pair of one field: the value set is the value got, it lies
// where the table says, as its type says, and no other byte changes.
template <typename R, typename T, typename S>
void round_trip(std::mt19937& rng, std::string_view name, T (R::*get)() const, void (R::*set)(S)) {
    // T comes from the getter and S from the setter, deduced separately, so a setter may take its
    // argument in another form than the getter returns it. The name ties the pair to its table
    // entry, and everything below is measured against that entry.
    const Field& f = field_named(R::fields, name);
    // A single trial could pass by luck: a stray write to one byte goes unseen when the random
    // byte already there has the same value, about once in 256. Eight trials with new bytes and a
    // new value make such a coincidence unlikely to last.
    for (int trial = 0; trial < 8; ++trial) {
        R r;
        // Random bytes, not zeros, are the background. Over a blank record a setter that forgot to
        // clear the tail of a text, or that wrote zeros outside its field, would leave nothing to
        // see. The cast keeps the low 8 bits of each draw.
        for (std::uint8_t& b : r.bytes()) b = static_cast<std::uint8_t>(rng());
        // Taken after the random fill and before the setter runs. The loop at the end needs this
        // earlier state to tell which bytes were changed.
        const auto before = r.bytes();
        const T value = random_value<T>(rng, f);
        (r.*set)(value);
        // This alone would be satisfied by a getter and setter that agree on a wrong place. The
        // checks that follow read the same bytes through the table, so the pair must also agree
        // with the documented layout.
        EXPECT_EQ((r.*get)(), value) << name;
        const std::span<const std::uint8_t> bytes = r.bytes();
        if constexpr (std::is_same_v<T, std::string>) {
            EXPECT_EQ(text_at(bytes, f), value) << name;
            // Everything from the end of the text to the end of the field must be zero, not just
            // the first byte after it. For a field at 10 with width 8 and a text of 3 characters,
            // bytes 13 to 17 are checked. This is how leftovers of a longer earlier text are
            // caught.
            for (std::size_t i = f.offset + value.size(); i < f.end(); ++i) EXPECT_EQ(bytes[i], 0) << name << " @" << i;
        } else if constexpr (std::is_floating_point_v<T>) {
            // Exact equality is right here: a float widens to double without loss, so both sides
            // hold the same number if the bytes are the same.
            EXPECT_EQ(real_at(bytes, f), static_cast<double>(value)) << name;
        } else if constexpr (std::is_same_v<T, char>) {
            // Without the cast a code such as 0xE9 would be compared as -23 against 233 where char
            // is signed, and a correct byte would be reported as wrong.
            EXPECT_EQ(bytes[f.offset], static_cast<std::uint8_t>(value)) << name;
        } else {
            // Both sides are widened to 64 bits, which makes the sign part of the check. If the
            // accessor is unsigned and the table calls the field signed, the byte 0xC8 reads as
            // 200 on one side and -56 on the other.
            EXPECT_EQ(integer_at(bytes, f), static_cast<std::int64_t>(value)) << name;
        }
        for (std::size_t i = 0; i < R::size; ++i) {
            if (i < f.offset || i >= f.end()) {
                // The field is the half-open range from offset up to end(), so the byte at end()
                // already belongs to the outside. ASSERT leaves round_trip at the first stray byte
                // instead of listing many, but the caller goes on with its next field.
                ASSERT_EQ(bytes[i], before[i]) << name << " touched byte " << i;
            }
        }
    }
}

TEST(FieldTables, AllocationRecordAccessorsMatchTheTable) {
    using R = AllocationRecord;
    // Each test owns a generator with a fixed seed, so a failure repeats exactly and the tests may
    // run alone or in another order. Adding or moving a line changes the values drawn by the calls
    // after it in the same test.
    std::mt19937 rng(11);
    round_trip(rng, "item_rec", &R::item_rec, &R::set_item_rec);
    round_trip(rng, "wo_rec", &R::wo_rec, &R::set_wo_rec);
    // The link fields get arbitrary numbers here and no chain is built, since round_trip cares
    // only about how a value is stored. Whether a link leads to a sensible record is outside this
    // check.
    round_trip(rng, "prev_in_wo", &R::prev_in_wo, &R::set_prev_in_wo);
    round_trip(rng, "next_in_wo", &R::next_in_wo, &R::set_next_in_wo);
    round_trip(rng, "prev_in_item", &R::prev_in_item, &R::set_prev_in_item);
    round_trip(rng, "next_in_item", &R::next_in_item, &R::set_next_in_item);
    round_trip(rng, "qty_required", &R::qty_required, &R::set_qty_required);
    round_trip(rng, "qty_issued", &R::qty_issued, &R::set_qty_issued);
}

// The plain fields only. work_days and shop_days are reached through accessors that take an index,
// which does not fit the signatures round_trip accepts, so they are checked in the array test at
// the end.
TEST(FieldTables, CalendarRecordAccessorsMatchTheTable) {
    using R = CalendarRecord;
    std::mt19937 rng(11);
    round_trip(rng, "year", &R::year, &R::set_year);
    round_trip(rng, "month", &R::month, &R::set_month);
    round_trip(rng, "day_count", &R::day_count, &R::set_day_count);
    round_trip(rng, "last_shop_day", &R::last_shop_day, &R::set_last_shop_day);
}

TEST(FieldTables, CommissionHistoryRecordAccessorsMatchTheTable) {
    using R = CommissionHistoryRecord;
    std::mt19937 rng(11);
    // The offsets themselves are not repeated here; they come from the table. The record's own
    // test gives some of them as literal bytes, so a table and accessors that were shifted
    // together would still be noticed there.
    round_trip(rng, "salesperson_rec", &R::salesperson_rec, &R::set_salesperson_rec);
    round_trip(rng, "bookings", &R::bookings, &R::set_bookings);
    round_trip(rng, "shipments", &R::shipments, &R::set_shipments);
    round_trip(rng, "booking_rate", &R::booking_rate, &R::set_booking_rate);
    round_trip(rng, "shipping_rate", &R::shipping_rate, &R::set_shipping_rate);
    round_trip(rng, "commission", &R::commission, &R::set_commission);
    round_trip(rng, "last_activity_day", &R::last_activity_day, &R::set_last_activity_day);
    round_trip(rng, "closed_day", &R::closed_day, &R::set_closed_day);
}

TEST(FieldTables, ConfigRecordAccessorsMatchTheTable) {
    using R = ConfigRecord;
    std::mt19937 rng(11);
    round_trip(rng, "company_name", &R::company_name, &R::set_company_name);
    round_trip(rng, "maindir", &R::maindir, &R::set_maindir);
    round_trip(rng, "data_dir", &R::data_dir, &R::set_data_dir);
    round_trip(rng, "module_dir", &R::module_dir, &R::set_module_dir);
    round_trip(rng, "inventory_account_no", &R::inventory_account_no, &R::set_inventory_account_no);
    round_trip(rng, "accounting_installed", &R::accounting_installed, &R::set_accounting_installed);
    round_trip(rng, "memory_report", &R::memory_report, &R::set_memory_report);
    round_trip(rng, "security_user", &R::security_user, &R::set_security_user);
    round_trip(rng, "price_from_item_file", &R::price_from_item_file, &R::set_price_from_item_file);
    round_trip(rng, "work_orders_for_so", &R::work_orders_for_so, &R::set_work_orders_for_so);
    round_trip(rng, "so_lead_time", &R::so_lead_time, &R::set_so_lead_time);
    round_trip(rng, "preprinted_so_form", &R::preprinted_so_form, &R::set_preprinted_so_form);
    round_trip(rng, "last_commission_close", &R::last_commission_close, &R::set_last_commission_close);
    round_trip(rng, "item_sort_stale", &R::item_sort_stale, &R::set_item_sort_stale);
    round_trip(rng, "items_added", &R::items_added, &R::set_items_added);
}

TEST(FieldTables, AccountingConfigRecordAccessorsMatchTheTable) {
    using R = AccountingConfigRecord;
    std::mt19937 rng(11);
    round_trip(rng, "open_invoices", &R::open_invoices, &R::set_open_invoices);
    round_trip(rng, "next_invoice_no", &R::next_invoice_no, &R::set_next_invoice_no);
}

TEST(FieldTables, CustomerRecordAccessorsMatchTheTable) {
    using R = CustomerRecord;
    std::mt19937 rng(11);
    round_trip(rng, "bill_to_name1", &R::bill_to_name1, &R::set_bill_to_name1);
    round_trip(rng, "bill_to_name2", &R::bill_to_name2, &R::set_bill_to_name2);
    round_trip(rng, "bill_to_street", &R::bill_to_street, &R::set_bill_to_street);
    round_trip(rng, "bill_to_city_st", &R::bill_to_city_st, &R::set_bill_to_city_st);
    round_trip(rng, "bill_to_zip", &R::bill_to_zip, &R::set_bill_to_zip);
    round_trip(rng, "bill_to_phone", &R::bill_to_phone, &R::set_bill_to_phone);
    round_trip(rng, "ship_to_name1", &R::ship_to_name1, &R::set_ship_to_name1);
    round_trip(rng, "ship_to_name2", &R::ship_to_name2, &R::set_ship_to_name2);
    round_trip(rng, "ship_to_street", &R::ship_to_street, &R::set_ship_to_street);
    round_trip(rng, "ship_to_city_st", &R::ship_to_city_st, &R::set_ship_to_city_st);
    round_trip(rng, "ship_to_zip", &R::ship_to_zip, &R::set_ship_to_zip);
    round_trip(rng, "ship_to_phone", &R::ship_to_phone, &R::set_ship_to_phone);
    round_trip(rng, "customer_no", &R::customer_no, &R::set_customer_no);
    round_trip(rng, "salesperson_no", &R::salesperson_no, &R::set_salesperson_no);
    round_trip(rng, "terms_rec", &R::terms_rec, &R::set_terms_rec);
    round_trip(rng, "tax_rec", &R::tax_rec, &R::set_tax_rec);
    round_trip(rng, "tax_exempt", &R::tax_exempt, &R::set_tax_exempt);
    round_trip(rng, "finance_charge_pct", &R::finance_charge_pct, &R::set_finance_charge_pct);
    round_trip(rng, "credit_limit", &R::credit_limit, &R::set_credit_limit);
    round_trip(rng, "balance", &R::balance, &R::set_balance);
    round_trip(rng, "discount_pct", &R::discount_pct, &R::set_discount_pct);
}

TEST(FieldTables, FreeRecordEntryAccessorsMatchTheTable) {
    using R = FreeRecordEntry;
    std::mt19937 rng(11);
    round_trip(rng, "record_no", &R::record_no, &R::set_record_no);
    round_trip(rng, "taken", &R::taken, &R::set_taken);
}

TEST(FieldTables, SalesOrderHistoryRecordAccessorsMatchTheTable) {
    using R = SalesOrderHistoryRecord;
    std::mt19937 rng(11);
    // Several field names here also occur in the sales order header and the invoice header. That
    // causes no mix-up, since field_named searches only the table of the record type given as R.
    round_trip(rng, "so_no", &R::so_no, &R::set_so_no);
    round_trip(rng, "account_rec", &R::account_rec, &R::set_account_rec);
    round_trip(rng, "customer_rec", &R::customer_rec, &R::set_customer_rec);
    round_trip(rng, "salesperson_rec", &R::salesperson_rec, &R::set_salesperson_rec);
    round_trip(rng, "ship_via", &R::ship_via, &R::set_ship_via);
    round_trip(rng, "fob", &R::fob, &R::set_fob);
    round_trip(rng, "terms_text", &R::terms_text, &R::set_terms_text);
    round_trip(rng, "customer_po_no", &R::customer_po_no, &R::set_customer_po_no);
    round_trip(rng, "entered_by", &R::entered_by, &R::set_entered_by);
    round_trip(rng, "our_order_no", &R::our_order_no, &R::set_our_order_no);
    round_trip(rng, "remarks", &R::remarks, &R::set_remarks);
    round_trip(rng, "booked_day", &R::booked_day, &R::set_booked_day);
    round_trip(rng, "due_day", &R::due_day, &R::set_due_day);
    round_trip(rng, "shipped_day", &R::shipped_day, &R::set_shipped_day);
    round_trip(rng, "discount_pct", &R::discount_pct, &R::set_discount_pct);
    round_trip(rng, "tax_rate", &R::tax_rate, &R::set_tax_rate);
    round_trip(rng, "price", &R::price, &R::set_price);
    round_trip(rng, "discount", &R::discount, &R::set_discount);
    round_trip(rng, "sales_tax", &R::sales_tax, &R::set_sales_tax);
    round_trip(rng, "shipping", &R::shipping, &R::set_shipping);
    round_trip(rng, "total", &R::total, &R::set_total);
    round_trip(rng, "material_cost", &R::material_cost, &R::set_material_cost);
    round_trip(rng, "labor_cost", &R::labor_cost, &R::set_labor_cost);
    round_trip(rng, "overhead_cost", &R::overhead_cost, &R::set_overhead_cost);
    round_trip(rng, "inventory_so", &R::inventory_so, &R::set_inventory_so);
    round_trip(rng, "revision", &R::revision, &R::set_revision);
}

TEST(FieldTables, InvoiceHeaderAccessorsMatchTheTable) {
    using R = InvoiceHeader;
    std::mt19937 rng(11);
    round_trip(rng, "invoice_no", &R::invoice_no, &R::set_invoice_no);
    round_trip(rng, "self_rec", &R::self_rec, &R::set_self_rec);
    round_trip(rng, "customer_rec", &R::customer_rec, &R::set_customer_rec);
    round_trip(rng, "salesperson_rec", &R::salesperson_rec, &R::set_salesperson_rec);
    round_trip(rng, "terms_rec", &R::terms_rec, &R::set_terms_rec);
    round_trip(rng, "so_no", &R::so_no, &R::set_so_no);
    round_trip(rng, "first_line_link", &R::first_line_link, &R::set_first_line_link);
    round_trip(rng, "ship_via", &R::ship_via, &R::set_ship_via);
    round_trip(rng, "fob", &R::fob, &R::set_fob);
    round_trip(rng, "customer_po_no", &R::customer_po_no, &R::set_customer_po_no);
    round_trip(rng, "entered_by", &R::entered_by, &R::set_entered_by);
    round_trip(rng, "our_order_no", &R::our_order_no, &R::set_our_order_no);
    round_trip(rng, "remarks", &R::remarks, &R::set_remarks);
    round_trip(rng, "booked_day", &R::booked_day, &R::set_booked_day);
    round_trip(rng, "shipped_day", &R::shipped_day, &R::set_shipped_day);
    round_trip(rng, "invoice_day", &R::invoice_day, &R::set_invoice_day);
    round_trip(rng, "discount_pct", &R::discount_pct, &R::set_discount_pct);
    round_trip(rng, "price", &R::price, &R::set_price);
    round_trip(rng, "discount", &R::discount, &R::set_discount);
    round_trip(rng, "sales_tax", &R::sales_tax, &R::set_sales_tax);
    round_trip(rng, "shipping", &R::shipping, &R::set_shipping);
    round_trip(rng, "total", &R::total, &R::set_total);
    round_trip(rng, "printed", &R::printed, &R::set_printed);
    // The plain call works because set_status has a single signature in this type. If it gained an
    // overload, the compiler could no longer deduce the setter's type and the call would need
    // explicit arguments, as the sales order header does.
    round_trip(rng, "status", &R::status, &R::set_status);
}

TEST(FieldTables, InvoiceLineAccessorsMatchTheTable) {
    using R = InvoiceLine;
    std::mt19937 rng(11);
    round_trip(rng, "invoice_rec", &R::invoice_rec, &R::set_invoice_rec);
    round_trip(rng, "item_no", &R::item_no, &R::set_item_no);
    round_trip(rng, "description", &R::description, &R::set_description);
    round_trip(rng, "prev_line_link", &R::prev_line_link, &R::set_prev_line_link);
    round_trip(rng, "next_line_link", &R::next_line_link, &R::set_next_line_link);
    round_trip(rng, "line_no", &R::line_no, &R::set_line_no);
    round_trip(rng, "unit_price", &R::unit_price, &R::set_unit_price);
    round_trip(rng, "qty_due", &R::qty_due, &R::set_qty_due);
    round_trip(rng, "qty_shipped", &R::qty_shipped, &R::set_qty_shipped);
    round_trip(rng, "discount_applies", &R::discount_applies, &R::set_discount_applies);
}

TEST(FieldTables, ItemRecordAccessorsMatchTheTable) {
    using R = ItemRecord;
    std::mt19937 rng(11);
    round_trip(rng, "first_structure_link", &R::first_structure_link, &R::set_first_structure_link);
    round_trip(rng, "first_where_used_link", &R::first_where_used_link, &R::set_first_where_used_link);
    round_trip(rng, "first_allocation_link", &R::first_allocation_link, &R::set_first_allocation_link);
    round_trip(rng, "item_no", &R::item_no, &R::set_item_no);
    round_trip(rng, "description", &R::description, &R::set_description);
    round_trip(rng, "source_code", &R::source_code, &R::set_source_code);
    round_trip(rng, "unit_of_measure", &R::unit_of_measure, &R::set_unit_of_measure);
    round_trip(rng, "structure_level", &R::structure_level, &R::set_structure_level);
    round_trip(rng, "class_no", &R::class_no, &R::set_class_no);
    round_trip(rng, "item_type", &R::item_type, &R::set_item_type);
    round_trip(rng, "lead_time", &R::lead_time, &R::set_lead_time);
    round_trip(rng, "qty_on_hand", &R::qty_on_hand, &R::set_qty_on_hand);
    round_trip(rng, "qty_on_work_orders", &R::qty_on_work_orders, &R::set_qty_on_work_orders);
    round_trip(rng, "qty_allocated", &R::qty_allocated, &R::set_qty_allocated);
    round_trip(rng, "qty_used", &R::qty_used, &R::set_qty_used);
    round_trip(rng, "unit_price", &R::unit_price, &R::set_unit_price);
    round_trip(rng, "labor_cost", &R::labor_cost, &R::set_labor_cost);
    round_trip(rng, "material_cost", &R::material_cost, &R::set_material_cost);
    round_trip(rng, "overhead_cost", &R::overhead_cost, &R::set_overhead_cost);
    // The second set of costs runs material, labor, overhead, while the first runs labor,
    // material, overhead. The order of the calls has no influence on the outcome, because
    // round_trip begins every trial with a fresh record.
    round_trip(rng, "material_cost_2", &R::material_cost_2, &R::set_material_cost_2);
    round_trip(rng, "labor_cost_2", &R::labor_cost_2, &R::set_labor_cost_2);
    round_trip(rng, "overhead_cost_2", &R::overhead_cost_2, &R::set_overhead_cost_2);
    round_trip(rng, "first_so_line_link", &R::first_so_line_link, &R::set_first_so_line_link);
    round_trip(rng, "so_link", &R::so_link, &R::set_so_link);
    round_trip(rng, "qty_on_sales_orders", &R::qty_on_sales_orders, &R::set_qty_on_sales_orders);
    round_trip(rng, "volume_discount_link", &R::volume_discount_link, &R::set_volume_discount_link);
    round_trip(rng, "work_order_link", &R::work_order_link, &R::set_work_order_link);
    round_trip(rng, "prev_in_class", &R::prev_in_class, &R::set_prev_in_class);
    round_trip(rng, "next_in_class", &R::next_in_class, &R::set_next_in_class);
    round_trip(rng, "so_item_flag", &R::so_item_flag, &R::set_so_item_flag);
}

TEST(FieldTables, ClassRecordAccessorsMatchTheTable) {
    using R = ClassRecord;
    std::mt19937 rng(11);
    round_trip(rng, "class_no", &R::class_no, &R::set_class_no);
    round_trip(rng, "description", &R::description, &R::set_description);
    round_trip(rng, "first_item_link", &R::first_item_link, &R::set_first_item_link);
    round_trip(rng, "item_count", &R::item_count, &R::set_item_count);
}

TEST(FieldTables, ItemTreeNodeAccessorsMatchTheTable) {
    using R = ItemTreeNode;
    std::mt19937 rng(11);
    round_trip(rng, "key", &R::key, &R::set_key);
    round_trip(rng, "item_record", &R::item_record, &R::set_item_record);
    // Twin fields like left and right are easy to swap. If both accessors of one were paired with
    // the other's name, the value would still come back unchanged, and only the reading through
    // the table would show it in the wrong place.
    round_trip(rng, "left", &R::left, &R::set_left);
    round_trip(rng, "right", &R::right, &R::set_right);
}

TEST(FieldTables, ItemSortEntryAccessorsMatchTheTable) {
    using R = ItemSortEntry;
    std::mt19937 rng(11);
    round_trip(rng, "item_no", &R::item_no, &R::set_item_no);
    round_trip(rng, "class_no", &R::class_no, &R::set_class_no);
    round_trip(rng, "item_record", &R::item_record, &R::set_item_record);
}

TEST(FieldTables, MarketingAccountRecordAccessorsMatchTheTable) {
    using R = MarketingAccountRecord;
    std::mt19937 rng(11);
    round_trip(rng, "account_no", &R::account_no, &R::set_account_no);
    round_trip(rng, "description", &R::description, &R::set_description);
}

TEST(FieldTables, ReceivingLocationRecordAccessorsMatchTheTable) {
    using R = ReceivingLocationRecord;
    std::mt19937 rng(11);
    round_trip(rng, "name1", &R::name1, &R::set_name1);
    round_trip(rng, "name2", &R::name2, &R::set_name2);
    round_trip(rng, "street", &R::street, &R::set_street);
    round_trip(rng, "city_st", &R::city_st, &R::set_city_st);
    round_trip(rng, "zip", &R::zip, &R::set_zip);
    round_trip(rng, "location_no", &R::location_no, &R::set_location_no);
}

TEST(FieldTables, SalesOrderHeaderAccessorsMatchTheTable) {
    using R = SalesOrderHeader;
    std::mt19937 rng(11);
    round_trip(rng, "so_no", &R::so_no, &R::set_so_no);
    round_trip(rng, "self_rec", &R::self_rec, &R::set_self_rec);
    round_trip(rng, "customer_rec", &R::customer_rec, &R::set_customer_rec);
    round_trip(rng, "account_rec", &R::account_rec, &R::set_account_rec);
    round_trip(rng, "salesperson_rec", &R::salesperson_rec, &R::set_salesperson_rec);
    round_trip(rng, "terms_rec", &R::terms_rec, &R::set_terms_rec);
    round_trip(rng, "so_item_rec", &R::so_item_rec, &R::set_so_item_rec);
    round_trip(rng, "first_line_link", &R::first_line_link, &R::set_first_line_link);
    round_trip(rng, "ship_via", &R::ship_via, &R::set_ship_via);
    round_trip(rng, "fob", &R::fob, &R::set_fob);
    round_trip(rng, "customer_po_no", &R::customer_po_no, &R::set_customer_po_no);
    round_trip(rng, "entered_by", &R::entered_by, &R::set_entered_by);
    round_trip(rng, "our_order_no", &R::our_order_no, &R::set_our_order_no);
    round_trip(rng, "remarks", &R::remarks, &R::set_remarks);
    round_trip(rng, "booked_day", &R::booked_day, &R::set_booked_day);
    round_trip(rng, "due_day", &R::due_day, &R::set_due_day);
    round_trip(rng, "shipped_day", &R::shipped_day, &R::set_shipped_day);
    round_trip(rng, "discount_pct", &R::discount_pct, &R::set_discount_pct);
    round_trip(rng, "price", &R::price, &R::set_price);
    round_trip(rng, "discount", &R::discount, &R::set_discount);
    round_trip(rng, "sales_tax", &R::sales_tax, &R::set_sales_tax);
    round_trip(rng, "shipping", &R::shipping, &R::set_shipping);
    round_trip(rng, "total", &R::total, &R::set_total);
    round_trip(rng, "material_cost", &R::material_cost, &R::set_material_cost);
    round_trip(rng, "labor_cost", &R::labor_cost, &R::set_labor_cost);
    round_trip(rng, "overhead_cost", &R::overhead_cost, &R::set_overhead_cost);
    round_trip(rng, "inventory_so", &R::inventory_so, &R::set_inventory_so);
    round_trip(rng, "printed", &R::printed, &R::set_printed);
    round_trip(rng, "revision", &R::revision, &R::set_revision);
    // A bare &R::set_status names more than one function, so S cannot be deduced from it. Spelling
    // out R, the getter's type and the setter's type selects the overload that takes a
    // std::int8_t.
    round_trip<R, std::int8_t, std::int8_t>(rng, "status", &R::status, &R::set_status);  // set_status is overloaded
}

TEST(FieldTables, SalesOrderLineAccessorsMatchTheTable) {
    using R = SalesOrderLine;
    std::mt19937 rng(11);
    round_trip(rng, "so_rec", &R::so_rec, &R::set_so_rec);
    round_trip(rng, "item_rec", &R::item_rec, &R::set_item_rec);
    round_trip(rng, "nonstock_rec", &R::nonstock_rec, &R::set_nonstock_rec);
    round_trip(rng, "prev_line_link", &R::prev_line_link, &R::set_prev_line_link);
    round_trip(rng, "next_line_link", &R::next_line_link, &R::set_next_line_link);
    round_trip(rng, "prev_item_line_link", &R::prev_item_line_link, &R::set_prev_item_line_link);
    round_trip(rng, "next_item_line_link", &R::next_item_line_link, &R::set_next_item_line_link);
    round_trip(rng, "line_no", &R::line_no, &R::set_line_no);
    round_trip(rng, "unit_price", &R::unit_price, &R::set_unit_price);
    round_trip(rng, "qty_ordered", &R::qty_ordered, &R::set_qty_ordered);
    round_trip(rng, "qty_shipped", &R::qty_shipped, &R::set_qty_shipped);
    round_trip(rng, "shipped_day", &R::shipped_day, &R::set_shipped_day);
    round_trip(rng, "due_day", &R::due_day, &R::set_due_day);
    round_trip(rng, "discount_applies", &R::discount_applies, &R::set_discount_applies);
}

TEST(FieldTables, NonInventoryRecordAccessorsMatchTheTable) {
    using R = NonInventoryRecord;
    std::mt19937 rng(11);
    round_trip(rng, "item_no", &R::item_no, &R::set_item_no);
    round_trip(rng, "description", &R::description, &R::set_description);
}

TEST(FieldTables, SalesTaxRecordAccessorsMatchTheTable) {
    using R = SalesTaxRecord;
    std::mt19937 rng(11);
    round_trip(rng, "tax_code", &R::tax_code, &R::set_tax_code);
    round_trip(rng, "description", &R::description, &R::set_description);
    round_trip(rng, "tax_rate", &R::tax_rate, &R::set_tax_rate);
}

TEST(FieldTables, SalespersonRecordAccessorsMatchTheTable) {
    using R = SalespersonRecord;
    std::mt19937 rng(11);
    round_trip(rng, "last_name", &R::last_name, &R::set_last_name);
    round_trip(rng, "salesperson_no", &R::salesperson_no, &R::set_salesperson_no);
    round_trip(rng, "first_name", &R::first_name, &R::set_first_name);
    round_trip(rng, "clock_no", &R::clock_no, &R::set_clock_no);
    round_trip(rng, "region", &R::region, &R::set_region);
    round_trip(rng, "bookings", &R::bookings, &R::set_bookings);
    round_trip(rng, "shipments", &R::shipments, &R::set_shipments);
    round_trip(rng, "booking_rate", &R::booking_rate, &R::set_booking_rate);
    round_trip(rng, "shipping_rate", &R::shipping_rate, &R::set_shipping_rate);
    round_trip(rng, "commission", &R::commission, &R::set_commission);
    round_trip(rng, "last_activity_day", &R::last_activity_day, &R::set_last_activity_day);
    round_trip(rng, "self_rec", &R::self_rec, &R::set_self_rec);
}

TEST(FieldTables, SecurityRecordAccessorsMatchTheTable) {
    using R = SecurityRecord;
    std::mt19937 rng(11);
    // The option flags of this record are an indexed array and are covered in the last test. Here
    // the random background still fills them, so a name that ran over its field would be caught
    // changing them.
    round_trip(rng, "user_name", &R::user_name, &R::set_user_name);
}

TEST(FieldTables, StructureLinkRecordAccessorsMatchTheTable) {
    using R = StructureLinkRecord;
    std::mt19937 rng(11);
    round_trip(rng, "component_item_rec", &R::component_item_rec, &R::set_component_item_rec);
    round_trip(rng, "parent_item_rec", &R::parent_item_rec, &R::set_parent_item_rec);
    round_trip(rng, "prev_in_parent", &R::prev_in_parent, &R::set_prev_in_parent);
    round_trip(rng, "next_in_parent", &R::next_in_parent, &R::set_next_in_parent);
    round_trip(rng, "prev_in_component", &R::prev_in_component, &R::set_prev_in_component);
    round_trip(rng, "next_in_component", &R::next_in_component, &R::set_next_in_component);
    round_trip(rng, "qty_per", &R::qty_per, &R::set_qty_per);
}

TEST(FieldTables, TermsRecordAccessorsMatchTheTable) {
    using R = TermsRecord;
    std::mt19937 rng(11);
    round_trip(rng, "terms_code", &R::terms_code, &R::set_terms_code);
    round_trip(rng, "description", &R::description, &R::set_description);
    round_trip(rng, "net_days", &R::net_days, &R::set_net_days);
    round_trip(rng, "discount_days", &R::discount_days, &R::set_discount_days);
    round_trip(rng, "discount_pct", &R::discount_pct, &R::set_discount_pct);
}

TEST(FieldTables, VolumeDiscountRecordAccessorsMatchTheTable) {
    using R = VolumeDiscountRecord;
    std::mt19937 rng(11);
    // The break quantities and prices are also indexed, and numbered from 1, so they too are left
    // to the array test.
    round_trip(rng, "item_no", &R::item_no, &R::set_item_no);
}

TEST(FieldTables, WorkOrderRecordAccessorsMatchTheTable) {
    using R = WorkOrderRecord;
    std::mt19937 rng(11);
    // Two fields are named, yet the comparison of untouched bytes runs over the full R::size, so
    // these setters are held to leaving the rest of the record as it was.
    round_trip(rng, "first_byte", &R::first_byte, &R::set_first_byte);
    round_trip(rng, "first_allocation_link", &R::first_allocation_link, &R::set_first_allocation_link);
}

// --- Arrays, element by element --------------------------------------------

TEST(FieldTables, ArrayAccessorsMatchTheirElements) {
    // Indexed accessors are tested by filling the arrays first and then reading each element
    // twice, once through the table and once through the accessor. Random contents make it likely
    // that a wrong offset, element width or index shows up as two different numbers.
    std::mt19937 rng(12);
    CalendarRecord month;
    VolumeDiscountRecord table;
    SecurityRecord user;
    for (int i = 0; i < CalendarRecord::work_day_slots; ++i) month.set_work_day(i, static_cast<std::uint8_t>(rng()));
    // The cast keeps the low 16 bits, so negative days occur as well and the sign has to survive
    // both ways of reading.
    for (int i = 0; i < CalendarRecord::shop_day_slots; ++i) month.set_shop_day(i, static_cast<std::int16_t>(rng()));
    // Breaks are numbered from 1 to break_count, unlike the calendar slots and the options, which
    // start at 0.
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) {
        table.set_break_qty(k, static_cast<std::int32_t>(rng()));
        // Gives prices from 0.00 to 999.99 in steps of a cent, as near as a float can hold them: a
        // draw that leaves 12345 becomes 123.45.
        table.set_break_price(k, static_cast<float>(rng() % 100000) / 100);
    }
    for (int o = 0; o < SecurityRecord::option_count; ++o)
        user.set_option_flag(o, static_cast<std::uint8_t>(rng() & 1));
    const Field& work_days = field_named(CalendarRecord::fields, "work_days");
    const Field& shop_days = field_named(CalendarRecord::fields, "shop_days");
    for (int i = 0; i < CalendarRecord::work_day_slots; ++i)
        EXPECT_EQ(integer_at(month.bytes(), work_days, static_cast<std::size_t>(i)), month.work_day(i)) << i;
    for (int i = 0; i < CalendarRecord::shop_day_slots; ++i)
        EXPECT_EQ(integer_at(month.bytes(), shop_days, static_cast<std::size_t>(i)), month.shop_day(i)) << i;
    // The loops above go only as far as the accessors' own slot constants. These two lines tie
    // those constants to the element counts in the table, so that neither can grow or shrink
    // alone.
    EXPECT_EQ(work_days.count, static_cast<std::size_t>(CalendarRecord::work_day_slots));
    EXPECT_EQ(shop_days.count, static_cast<std::size_t>(CalendarRecord::shop_day_slots));
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) {
        // The table counts its elements from 0, so break 1 is element 0 and the last break is
        // element break_count - 1. Without the shift every comparison would look at the following
        // break.
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(integer_at(table.bytes(), field_named(VolumeDiscountRecord::fields, "break_qty"), i),
                  table.break_qty(k));
        EXPECT_EQ(real_at(table.bytes(), field_named(VolumeDiscountRecord::fields, "break_price"), i),
                  static_cast<double>(table.break_price(k)));
    }
    const Field& flags = field_named(SecurityRecord::fields, "option_flags");
    for (int o = 0; o < SecurityRecord::option_count; ++o) {
        EXPECT_EQ(integer_at(user.bytes(), flags, static_cast<std::size_t>(o)), user.option_flag(o)) << o;
        // option_allowed must follow the stored flag: 0 refuses and anything else allows. The
        // flags written above are 0 or 1 at random, so both answers can come up.
        EXPECT_EQ(user.option_allowed(o), user.option_flag(o) != 0) << o;
    }
    // Numbers just outside the valid range 0 to option_count - 1 must be refused, not looked up.
    // The flags are only one part of the record, and an unchecked index would take its answer from
    // bytes that are not flags at all.
    EXPECT_FALSE(user.option_allowed(-1));
    EXPECT_FALSE(user.option_allowed(SecurityRecord::option_count));
}

}  // namespace
}  // namespace qk
