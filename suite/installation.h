#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "suite/calendar_file.h"
#include "suite/config_files.h"
#include "suite/item_files.h"
#include "suite/location_file.h"
#include "suite/sales_order_files.h"
#include "suite/work_order_files.h"

namespace qk::suite {

// The suite's side of an installation, written in one go: the main
// directory with QKCFG.BIN and QKSECU.DAT, the data directory with the
// suite's shared files. Tests build one in a few lines:
//
//   suite::Installation(dir.path()).company_name("ACME").inventory_account_no(100)
//       .calendar({1996, 1}, {1997, 12}).item({"BOLT", "HEX BOLT"}).write();
//
// Without further calls it writes a configuration with security off, every
// option 'N', a calendar of 36 months centred on today, an item file with
// record 0 only, no receiving location, and empty product structure, work
// order and invoice files.
//
// "Today" is the system's date. A run on a date of its own (QK_TODAY, or a
// module's clock set by a test) needs the calendar around that day:
// calendar_around({1996, 5, 14}).
// The calendar keeps two-digit years, which the module reads as 1989-2088.
class Installation {
public:
    explicit Installation(std::string main_dir);

    // Configuration (QKCFG.BIN).
    Installation& company_name(std::string name);
    Installation& maindir(std::string dos_path);
    Installation& data_dir(std::string dos_path);
    Installation& module_dir(std::string dos_path);
    Installation& inventory_account_no(std::int16_t number);
    Installation& accounting_installed(bool on = true);
    Installation& memory_report(bool on = true);
    Installation& price_from_item_file(bool on = true);
    Installation& work_orders_for_so(bool on = true);
    Installation& preprinted_so_form(bool on = true);
    Installation& so_lead_time(std::int8_t days);
    Installation& last_commission_close(std::string date_text);
    // The user whose flags the module loads (0 = security off).
    Installation& security_user(std::int8_t user);
    // Any further change to the record just before it is written.
    Installation& adjust_config(std::function<void(ConfigRecord&)> change);

    // Security (QKSECU.DAT): user n with the options allowed.
    Installation& user(int number, SecurityUser user);

    // Accounting configuration (QKACCFG.DAT).
    Installation& accounting(bool open_invoices, std::uint16_t next_invoice_no);

    // Corporate calendar (QKCAL.DAT).
    Installation& calendar(YearMonth from, YearMonth to, std::vector<CalendarDate> holidays = {},
                           std::int16_t first_shop_day = 1);
    Installation& calendar(CalendarSpec spec);
    Installation& calendar_around(CalendarDate day, int months = 36, std::vector<CalendarDate> holidays = {});

    // Items (QKITEM.DAT from record 1 in the order given, QKIDX2.DAT, QKIDX1.DAT).
    Installation& item(const ItemSpec& spec);
    Installation& item_record(const ItemRecord& record);
    Installation& items(const std::vector<ItemSpec>& specs);
    // The items go into the tree in record order, or balanced.
    Installation& balanced_tree();

    // Receiving locations (QKRL.DAT).
    Installation& receiving_location(LocationSpec location);

    // Work orders with their allocations (QKWO.DAT, QKAL.DAT, QKALPTR.DAT).
    Installation& work_order(WorkOrderSpec spec);

    // Open sales orders with their lines (the module's QKSON.DAT,
    // QKSOLN.DAT, QKSONI.DAT and QKSLNPTR.DAT, written only when an order
    // is given), linked into the items.
    Installation& sales_order(SalesOrderSpec spec);

    // Leaves a file out (a missing file is what some tests need), by its
    // name: "QKCAL.DAT", "QKSECU.DAT", "QKACCFG.DAT", ...
    Installation& omit(std::string file_name);

    // Creates the folders and writes every file. Throws SuiteError when a
    // file cannot be written.
    const Installation& write() const;

    // Host paths.
    const std::string& main_path() const { return main_dir_; }
    std::string data_path() const;
    std::string module_path() const;
    std::string data_file(const std::string& name) const;
    std::string main_file(const std::string& name) const;

    ConfigRecord config_record() const;
    std::vector<ItemRecord> item_records() const;

private:
    bool written(const std::string& name) const;

    std::string main_dir_;
    ConfigOptions config_;
    std::vector<std::function<void(ConfigRecord&)>> config_changes_;
    std::map<int, SecurityUser> users_;
    AccountingConfigRecord accounting_ = make_accounting_config(false, 1);
    std::optional<CalendarSpec> calendar_;
    std::vector<ItemRecord> items_;
    bool balanced_ = false;
    std::vector<LocationSpec> locations_;
    std::vector<WorkOrderSpec> work_orders_;
    std::vector<SalesOrderSpec> sales_orders_;
    std::set<std::string> omitted_;
};

}  // namespace qk::suite
