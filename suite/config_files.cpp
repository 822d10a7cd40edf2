/*
 * Builds the suite's configuration, security and accounting records from plain C++ values and
 * stores them as files. The make functions only fill a record in memory, and the write functions
 * put it into a directory and throw SuiteError when that fails. read_config is the way back, for
 * callers that change a few fields and write the record again.
 */
#include "suite/config_files.h"

#include "suite/record_io.h"

namespace qk::suite {

namespace {

char yes_no(bool on) { return on ? 'Y' : 'N'; }

}  // namespace

ConfigRecord make_config(const ConfigOptions& o) {
    ConfigRecord c;
    c.set_company_name(o.company_name);
    c.set_maindir(o.maindir);
    c.set_data_dir(o.data_dir);
    c.set_module_dir(o.module_dir);
    c.set_inventory_account_no(o.inventory_account_no);
    c.set_accounting_installed(yes_no(o.accounting_installed));
    c.set_memory_report(yes_no(o.memory_report));
    c.set_security_user(o.security_user);
    c.set_price_from_item_file(yes_no(o.price_from_item_file));
    c.set_work_orders_for_so(yes_no(o.work_orders_for_so));
    c.set_so_lead_time(o.so_lead_time);
    c.set_preprinted_so_form(yes_no(o.preprinted_so_form));
    c.set_last_commission_close(o.last_commission_close);
    return c;
}

void write_config(const std::string& main_dir, const ConfigRecord& config) {
    std::string path = in_dir(main_dir, ConfigRecord::file_name);
    // A false result becomes an exception, so a caller that returns normally knows the file was
    // replaced.
    if (!atomic_rewrite(path, config.bytes())) throw SuiteError("cannot write " + path);
}

ConfigRecord read_config(const std::string& main_dir) {
    std::string path = in_dir(main_dir, ConfigRecord::file_name);
    auto file = File::open(path, File::Mode::read);
    if (!file) throw SuiteError("cannot open " + path);
    ConfigRecord c;
    // A short file gives its bytes; the rest of the record stays zero.
    file->read_at(0, c.bytes());
    return c;
}

SecurityUser SecurityUser::all(std::string name) { return all_but(std::move(name), {}); }

// Walks the option numbers in order and keeps those not in denied. With {64, 69, 72}, option 63 is
// kept, 64 is left out and 65 is kept. Repeated or out-of-range numbers in denied change nothing,
// and an empty list allows everything, which all() uses.
SecurityUser SecurityUser::all_but(std::string name, const std::vector<int>& denied) {
    SecurityUser u{std::move(name), {}};
    for (int i = 0; i < SecurityRecord::option_count; ++i) {
        bool deny = false;
        for (int d : denied) deny = deny || d == i;
        if (!deny) u.allowed.push_back(i);
    }
    return u;
}

SecurityRecord make_security_record(const SecurityUser& user) {
    SecurityRecord r;
    r.set_user_name(user.name);
    for (int option : user.allowed) {
        // The number selects a flag inside the record, so one out of range is stopped before it is
        // used as an index.
        if (option < 0 || option >= SecurityRecord::option_count)
            throw SuiteError("security option " + std::to_string(option) + " is not 0-99");
        r.set_option_flag(option, 1);
    }
    return r;
}

void write_security(const std::string& main_dir, const std::map<int, SecurityUser>& users) {
    int last = 0;
    for (const auto& [number, user] : users) {
        // ConfigOptions keeps the user number in a signed byte with 0 for security off, which
        // leaves 1 to 127. All numbers are checked before anything is written.
        if (number < 1 || number > 127) throw SuiteError("security user " + std::to_string(number) + " is not 1-127");
        last = std::max(last, number);
    }
    // The user number is the record's index, so gaps must be filled. Users 1 and 4 give five
    // records, with 0, 2 and 3 left blank, and an empty map gives record 0 alone.
    std::vector<SecurityRecord> records(last + 1);
    for (const auto& [number, user] : users) records[number] = make_security_record(user);
    write_records(in_dir(main_dir, SecurityRecord::file_name), records);
}

AccountingConfigRecord make_accounting_config(bool open_invoices, std::uint16_t next_invoice_no) {
    AccountingConfigRecord r;
    r.set_open_invoices(yes_no(open_invoices));
    r.set_next_invoice_no(next_invoice_no);
    return r;
}

void write_accounting_config(const std::string& dir, const AccountingConfigRecord& record) {
    std::string path = in_dir(dir, AccountingConfigRecord::file_name);
    if (!atomic_rewrite(path, record.bytes())) throw SuiteError("cannot write " + path);
}

}  // namespace qk::suite
