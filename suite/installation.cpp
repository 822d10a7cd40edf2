/*
 * Collects the description of an installation through chained setters and turns it into folders
 * and files once write() is called. The setters just store their arguments, a few converting them
 * to a record first, and none of them touches the disk. write() is const and works on a local copy
 * of the item records, so one object can be written more than once. The path helpers,
 * config_record() and item_records() serve both write() and callers that look up what it produces.
 */
#include "suite/installation.h"

#include <filesystem>
#include <type_traits>

#include "platform/clock.h"
#include "platform/dos_path.h"
#include "records/invoice.h"
#include "records/structure_link.h"
#include "suite/free_list_file.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// Folders that already exist count as success, so write() can run over an earlier installation; a
// real failure becomes a SuiteError naming the path.
void make_dirs(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw SuiteError("cannot create folder " + path + ": " + error.message());
}

}  // namespace

Installation::Installation(std::string main_dir) : main_dir_(std::move(main_dir)) {}

Installation& Installation::company_name(std::string name) { config_.company_name = std::move(name); return *this; }
Installation& Installation::maindir(std::string p) { config_.maindir = std::move(p); return *this; }
Installation& Installation::data_dir(std::string p) { config_.data_dir = std::move(p); return *this; }
Installation& Installation::module_dir(std::string p) { config_.module_dir = std::move(p); return *this; }
Installation& Installation::inventory_account_no(std::int16_t n) { config_.inventory_account_no = n; return *this; }
Installation& Installation::accounting_installed(bool on) { config_.accounting_installed = on; return *this; }
Installation& Installation::memory_report(bool on) { config_.memory_report = on; return *this; }
Installation& Installation::price_from_item_file(bool on) { config_.price_from_item_file = on; return *this; }
Installation& Installation::work_orders_for_so(bool on) { config_.work_orders_for_so = on; return *this; }
Installation& Installation::preprinted_so_form(bool on) { config_.preprinted_so_form = on; return *this; }
Installation& Installation::so_lead_time(std::int8_t days) { config_.so_lead_time = days; return *this; }
Installation& Installation::last_commission_close(std::string d) { config_.last_commission_close = std::move(d); return *this; }
Installation& Installation::security_user(std::int8_t user) { config_.security_user = user; return *this; }

// Changes are kept in a list and run in the order added, so a later one sees, and can override,
// what an earlier one did.
Installation& Installation::adjust_config(std::function<void(ConfigRecord&)> change) {
    config_changes_.push_back(std::move(change));
    return *this;
}

// A second call with the same number replaces the earlier user.
Installation& Installation::user(int number, SecurityUser user) {
    users_[number] = std::move(user);
    return *this;
}

Installation& Installation::accounting(bool open_invoices, std::uint16_t next_invoice_no) {
    accounting_ = make_accounting_config(open_invoices, next_invoice_no);
    return *this;
}

Installation& Installation::calendar(YearMonth from, YearMonth to, std::vector<CalendarDate> holidays,
                                     std::int16_t first_shop_day) {
    return calendar(CalendarSpec{from, to, std::move(holidays), first_shop_day});
}

// The calendar setters end here, so the last call among them wins as a whole; nothing is merged
// with an earlier calendar.
Installation& Installation::calendar(CalendarSpec spec) {
    calendar_ = std::move(spec);
    return *this;
}

Installation& Installation::calendar_around(CalendarDate day, int months, std::vector<CalendarDate> holidays) {
    // The suite:: prefix is needed: inside the class the plain name finds this member and hides
    // the free function.
    return calendar(suite::calendar_around(day, months, std::move(holidays)));
}

Installation& Installation::item(const ItemSpec& spec) { return item_record(make_item(spec)); }

// The first record added becomes record 1, the second record 2, since item_records() puts the
// reserved record in front. Items from item() and items() come through here too, so mixed calls
// share one numbering.
Installation& Installation::item_record(const ItemRecord& record) {
    items_.push_back(record);
    return *this;
}

Installation& Installation::items(const std::vector<ItemSpec>& specs) {
    for (const auto& s : specs) item(s);
    return *this;
}

Installation& Installation::balanced_tree() {
    balanced_ = true;
    return *this;
}

Installation& Installation::receiving_location(LocationSpec location) {
    locations_.push_back(std::move(location));
    return *this;
}

Installation& Installation::work_order(WorkOrderSpec spec) {
    work_orders_.push_back(std::move(spec));
    return *this;
}

Installation& Installation::sales_order(SalesOrderSpec spec) {
    sales_orders_.push_back(std::move(spec));
    return *this;
}

// The name is compared byte for byte with the record types' file names, so "qkcal.dat" would leave
// nothing out.
Installation& Installation::omit(std::string file_name) {
    omitted_.insert(std::move(file_name));
    return *this;
}

bool Installation::written(const std::string& name) const { return omitted_.count(name) == 0; }

// Uses the directory from the options, not from config_record(): a change made through
// adjust_config() alters the stored record but does not move the folder the files go to.
std::string Installation::data_path() const { return DosPaths(main_dir_).to_host(config_.data_dir); }
std::string Installation::module_path() const { return DosPaths(main_dir_).to_host(config_.module_dir); }
std::string Installation::data_file(const std::string& name) const { return in_dir(data_path(), name); }
std::string Installation::main_file(const std::string& name) const { return in_dir(main_dir_, name); }

// Starts from a fresh record on each call, so the stored changes are applied once per result and
// do not pile up over repeated calls.
ConfigRecord Installation::config_record() const {
    ConfigRecord c = make_config(config_);
    for (const auto& change : config_changes_) change(c);
    return c;
}

std::vector<ItemRecord> Installation::item_records() const {
    std::vector<ItemRecord> records{ItemRecord::reserved()};
    records.insert(records.end(), items_.begin(), items_.end());
    return records;
}

const Installation& Installation::write() const {
    // The folders come first because the writes below put files into them.
    std::string data = data_path();
    make_dirs(main_dir_);
    make_dirs(data);
    make_dirs(module_path());

    if (written(ConfigRecord::file_name)) write_config(main_dir_, config_record());
    // The suite keeps the security file with the configuration; the module
    // takes it from there when its data directory holds none. One copy, so
    // a change to it is the change the module sees.
    if (written(SecurityRecord::file_name)) write_security(main_dir_, users_);
    if (written(AccountingConfigRecord::file_name)) write_accounting_config(data, accounting_);
    if (written(CalendarRecord::file_name)) {
        // Without a calendar of its own, the installation reads the clock here, at write time, not
        // when the object is built.
        CalendarSpec spec = calendar_ ? *calendar_ : suite::calendar_around(Clock().today(), 36);
        write_calendar(in_dir(data, CalendarRecord::file_name), build_calendar(spec));
    }

    // From here on the order builders and the item files share this one vector. Sales orders are
    // linked into the items, so the item file must be written after build_sales_orders() has run.
    std::vector<ItemRecord> records = item_records();
    WorkOrderFiles work_orders = build_work_orders(work_orders_, records);
    if (!sales_orders_.empty()) write_sales_order_files(data, build_sales_orders(sales_orders_, records));
    // The insertion order and the tree are worked out after the builders have had the records, so
    // that both describe the same records as the item file. They are built even when the tree file
    // is omitted, so too many items still throw.
    std::vector<std::int16_t> order = balanced_ ? balanced_order(records) : record_order(records);
    auto nodes = build_item_tree(records, order);
    // Each record type's file, unless the test leaves it out.
    auto write_file = [&](const auto& records) {
        using R = typename std::decay_t<decltype(records)>::value_type;
        // The record type, and with it the file name, comes from the vector passed in; decay_t
        // strips the const reference so that value_type can be named.
        if (written(R::file_name)) write_records(in_dir(data, R::file_name), records);
    };
    // The free-record list of a record type's file, holding entry 0 only.
    auto write_empty_list = [&](const char* list_name) {
        // The empty braces stand for no free records, which leaves make_free_list() with its
        // reserved entry alone.
        if (written(list_name)) write_free_list(in_dir(data, list_name), {});
    };
    write_file(records);
    write_file(nodes);
    write_file(build_sort_index(records));

    if (written(ReceivingLocationRecord::file_name)) write_receiving_locations(data, locations_);
    // Files without content still get their record 0, so that real records would start at 1.
    write_file(std::vector{StructureLinkRecord::reserved()});
    write_empty_list(StructureLinkRecord::free_list_name);
    write_file(work_orders.work_orders);
    write_file(work_orders.allocations);
    write_empty_list(AllocationRecord::free_list_name);
    write_file(std::vector{InvoiceHeader::reserved()});
    write_file(std::vector{InvoiceLine::reserved()});
    write_empty_list(InvoiceLine::free_list_name);
    return *this;
}

}  // namespace qk::suite
