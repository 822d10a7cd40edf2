#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "records/config.h"
#include "records/security.h"

namespace qk::suite {

// What the suite's installation and security programs put into QKCFG.BIN.
// Paths are DOS-style; relative ones are taken from the directory the
// module starts in (the main directory).
struct ConfigOptions {
    std::string company_name = "QK DEMO COMPANY";
    std::string maindir = ".";
    std::string data_dir = "DATA";
    std::string module_dir = "MKT";
    std::int16_t inventory_account_no = 0;
    bool accounting_installed = false;
    bool memory_report = false;
    std::int8_t security_user = 0;  // 0 = security off
    bool price_from_item_file = false;
    bool work_orders_for_so = false;
    std::int8_t so_lead_time = 0;
    bool preprinted_so_form = false;
    std::string last_commission_close;  // MM/DD/YY or empty
};

ConfigRecord make_config(const ConfigOptions& options);
// Writes QKCFG.BIN into the main directory (through a temporary file, as
// the suite's programs rewrite it).
void write_config(const std::string& main_dir, const ConfigRecord& config);
ConfigRecord read_config(const std::string& main_dir);

// One user of QKSECU.DAT: the option numbers (0-99) the user may run.
struct SecurityUser {
    std::string name;
    std::vector<int> allowed;

    static SecurityUser all(std::string name);
    // Every option except the ones listed.
    static SecurityUser all_but(std::string name, const std::vector<int>& denied);
};

SecurityRecord make_security_record(const SecurityUser& user);
// QKSECU.DAT with user n at record n (n = 1-127); record 0 and users not
// given are records without any option.
void write_security(const std::string& main_dir, const std::map<int, SecurityUser>& users);

// QKACCFG.DAT, the accounting module's configuration.
AccountingConfigRecord make_accounting_config(bool open_invoices, std::uint16_t next_invoice_no);
void write_accounting_config(const std::string& dir, const AccountingConfigRecord& record);

}  // namespace qk::suite
