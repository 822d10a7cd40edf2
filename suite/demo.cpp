/*
 * Makes a complete demo installation: a small manufacturer's items, calendar, users and addresses,
 * the programs that start it and the module's own files. demo_installation gathers the data, and
 * write_demo writes it, adds the QK.EXE launcher and the HUEPICK.EXE link, and then runs the
 * module once. That order matters, because the launcher, the link and the module all need the
 * directories to be there. The module runs as a child process, and its success is judged by the
 * files it leaves.
 */
#include "suite/demo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "records/commission_history.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "records/volume_discount.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// Finished goods, subassemblies, purchased parts and charges.
constexpr std::int16_t finished = 100, assembly = 200, part = 300, charge = 900;

ItemSpec make(std::string no, std::string description, std::int16_t class_no, std::int16_t type, float price,
              float material, float labor, float overhead, std::int32_t on_hand, std::int16_t lead_time) {
    ItemSpec s;
    s.item_no = std::move(no);
    s.description = std::move(description);
    s.class_no = class_no;
    s.item_type = type;
    s.unit_price = price;
    // The manufacturing module keeps this level's costs in the first parts
    // and the rolled-up costs of the levels below in the second parts.
    float first = std::round(material * 25.0f) / 100.0f;
    // The first part is a quarter of the material cost, rounded to whole cents: times 25, rounded,
    // divided by 100. For 62.40 that is 1560 cents, so 15.60 here and 46.80 in the second part.
    // The second is found by subtraction, so that the two add up to the full cost.
    s.material_cost = first;
    s.material_cost_2 = std::round((material - first) * 100.0f) / 100.0f;
    s.labor_cost = labor;
    s.labor_cost_2 = 0;
    s.overhead_cost = overhead;
    s.overhead_cost_2 = 0;
    s.qty_on_hand = on_hand;
    s.lead_time = lead_time;
    s.source_code = type == 1 ? 'P' : 'M';
    return s;
}

// Makes one shell word of any text, spaces and dollar signs included. Inside single quotes just
// the quote itself needs care: it closes the word, adds an escaped quote and opens it again, so
// it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::vector<ItemSpec> demo_items() {
    // Listed out of item-number order, as they were entered over the years,
    // so that the search tree branches both ways.
    std::vector<ItemSpec> items = {
        make("GC-200", "GARDEN CART 200", finished, 2, 189.00f, 62.40f, 18.50f, 9.25f, 24, 10),
        make("WB-6", "WHEELBARROW 6 CU FT", finished, 2, 94.50f, 31.20f, 9.00f, 4.50f, 40, 8),
        make("GC-100", "GARDEN CART 100", finished, 2, 149.00f, 48.10f, 15.00f, 7.50f, 31, 10),
        make("TC-50", "TOOL CADDY", finished, 2, 39.95f, 12.30f, 4.25f, 2.10f, 65, 5),
        make("WB-4", "WHEELBARROW 4 CU FT", finished, 2, 79.50f, 26.80f, 8.00f, 4.00f, 52, 8),
        make("HT-800", "HAND TRUCK 800 LB", finished, 2, 129.00f, 44.60f, 12.00f, 6.00f, 18, 12),
        make("DC-12", "DUMP CART 12 CU FT", finished, 2, 219.00f, 78.90f, 21.00f, 10.50f, 9, 15),
        make("HT-500", "HAND TRUCK 500 LB", finished, 2, 99.00f, 33.70f, 10.00f, 5.00f, 27, 12),
        make("SA-FRAME-GC", "CART FRAME WELDED", assembly, 2, 0.00f, 22.40f, 7.50f, 3.75f, 40, 6),
        make("SA-AXLE-20", "AXLE ASSY 20 IN", assembly, 2, 0.00f, 9.60f, 2.50f, 1.25f, 85, 4),
        make("SA-TRAY-6", "TRAY ASSY 6 CU FT", assembly, 2, 0.00f, 14.80f, 3.00f, 1.50f, 36, 5),
        make("SA-HANDLE", "HANDLE ASSY", assembly, 2, 0.00f, 6.20f, 1.75f, 0.90f, 120, 4),
        make("P-WHEEL-10", "WHEEL 10IN PNEUMATIC", part, 1, 14.50f, 7.80f, 0.00f, 0.40f, 340, 20),
        make("P-WHEEL-16", "WHEEL 16IN PNEUMATIC", part, 1, 21.00f, 11.40f, 0.00f, 0.55f, 210, 20),
        make("P-TUBE-1IN", "STEEL TUBE 1IN X 8FT", part, 1, 0.00f, 6.90f, 0.00f, 0.35f, 480, 15),
        make("P-SHEET-16G", "STEEL SHEET 16 GA", part, 1, 0.00f, 18.20f, 0.00f, 0.90f, 150, 15),
        make("P-AXLE-5/8", "AXLE ROD 5/8 X 24", part, 1, 0.00f, 3.10f, 0.00f, 0.15f, 600, 10),
        make("P-BOLT-516", "BOLT 5/16 X 2 HEX", part, 1, 0.25f, 0.06f, 0.00f, 0.01f, 9000, 5),
        make("P-NUT-516", "NUT 5/16 NYLOCK", part, 1, 0.15f, 0.04f, 0.00f, 0.01f, 12000, 5),
        make("P-WASHER-516", "WASHER 5/16 FLAT", part, 1, 0.05f, 0.01f, 0.00f, 0.00f, 15000, 5),
        make("P-GRIP-BLK", "HANDLE GRIP BLACK", part, 1, 2.75f, 0.85f, 0.00f, 0.05f, 800, 10),
        make("P-COTTER-18", "COTTER PIN 1/8", part, 1, 0.10f, 0.02f, 0.00f, 0.00f, 5000, 5),
        make("P-PAINT-GRN", "POWDER COAT GREEN LB", part, 1, 0.00f, 4.40f, 0.00f, 0.20f, 260, 10),
        make("P-PAINT-RED", "POWDER COAT RED LB", part, 1, 0.00f, 4.40f, 0.00f, 0.20f, 190, 10),
        make("P-BOX-LG", "SHIPPING BOX LARGE", part, 1, 0.00f, 3.25f, 0.00f, 0.15f, 220, 7),
        make("P-BOX-SM", "SHIPPING BOX SMALL", part, 1, 0.00f, 1.60f, 0.00f, 0.10f, 300, 7),
        make("KIT-WHEEL-10", "WHEEL KIT 10 IN", finished, 2, 24.95f, 8.10f, 1.00f, 0.50f, 75, 5),
        make("KIT-GRIP", "GRIP REPLACEMENT KIT", finished, 2, 7.95f, 1.80f, 0.50f, 0.25f, 140, 5),
        make("SETUP", "SETUP CHARGE", charge, 3, 45.00f, 0.00f, 0.00f, 0.00f, 0, 0),
        make("FREIGHT", "FREIGHT CHARGE", charge, 3, 25.00f, 0.00f, 0.00f, 0.00f, 0, 0),
    };
    // Stock already issued and on order, so the inquiries have figures to show.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Charges such as SETUP and FREIGHT are not stocked, so their quantities are left alone.
        if (items[i].item_type == 3) continue;
        // The position in the list varies the figures: WB-6, at index 1 with 40 on hand, gets 81
        // used and 5 on work orders. An item inserted in the middle therefore changes the figures
        // of those after it. Purchased parts get no work orders.
        items[i].qty_used = static_cast<std::int32_t>(items[i].qty_on_hand * 2 + i);
        items[i].qty_on_work_orders = items[i].class_no == part ? 0 : static_cast<std::int32_t>(i % 4) * 5;
    }
    return items;
}

// Describes the installation without running anything; write_demo calls write() on the result. The
// outcome depends on the day alone, apart from the directory, so a fixed day gives the same demo
// data again.
Installation demo_installation(const std::string& dir, const CalendarDate& day) {
    CalendarSpec calendar = calendar_around(day, calendar_months_readable);
    // The holidays are worked out from the calendar's range, so the range must be set first.
    calendar.holidays = usual_holidays(calendar.from, calendar.to);
    Installation demo(dir);
    demo.company_name("MAPLE RIDGE MFG")
        .maindir(".")
        .data_dir("DATA")
        .module_dir("MKT")
        .inventory_account_no(100)
        .price_from_item_file()
        .so_lead_time(10)
        .security_user(0)
        // Users for trying the security option; security itself is off.
        .user(1, SecurityUser::all("SUPERVISOR"))
        .user(2, SecurityUser::all_but("ORDER DESK", {64, 69, 72}))
        .accounting(false, 1001)
        .calendar(calendar)
        .items(demo_items())
        .balanced_tree()
        .receiving_location({1, "MAPLE RIDGE MFG CO.", "CORPORATE OFFICE", "1200 INDUSTRIAL PKWY", "SPRINGFIELD, OH",
                             "45502"})
        .receiving_location({2, "MAPLE RIDGE MFG CO.", "WAREHOUSE 2", "88 DOCK STREET", "SPRINGFIELD, OH", "45505"});
    return demo;
}

// The fixed arguments come first and the caller's own follow through "$@", which keeps arguments
// with spaces whole. For /opt/prog and "mainmenu" the last line is: exec '/opt/prog' 'mainmenu'
// "$@". Through exec the program takes the shell's place, so its exit code reaches the caller
// directly.
std::string launcher_script(const std::string& program, const std::vector<std::string>& leading_args) {
    std::string script = "#!/bin/sh\n# Starts the built program in place of the suite's own.\nexec " + shell_quoted(program);
    for (const auto& a : leading_args) script += " " + shell_quoted(a);
    return script + " \"$@\"\n";
}

void write_launcher(const std::string& path, const std::string& program, const std::vector<std::string>& leading_args) {
    std::string script = launcher_script(program, leading_args);
    {
        // An existing launcher is overwritten. The block closes the stream before the mode is
        // changed below.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << script;
        if (!out) throw SuiteError("cannot write " + path);
    }
    if (::chmod(path.c_str(), 0755) != 0) throw SuiteError("cannot make " + path + " executable");
}

// initialize_module_files expects each of these in the data directory after the module has run. A
// name added here turns the result into failed unless the module really creates that file.
const std::vector<std::string>& module_file_names() {
    static const std::vector<std::string> names = {
        SalesOrderHeader::file_name,       SalesOrderLine::file_name, NonInventoryRecord::file_name,
        SalesOrderHistoryRecord::file_name, CustomerRecord::file_name, SalespersonRecord::file_name,
        VolumeDiscountRecord::file_name,   CommissionHistoryRecord::file_name,
        MarketingAccountRecord::file_name, SalesTaxRecord::file_name, TermsRecord::file_name,
        SalesOrderLine::free_list_name};
    return names;
}

// Starts the module in the main directory, waits for it and looks for its files. Existence is all
// that is tested, so files left by an earlier run count as made too.
ModuleFilesResult initialize_module_files(const std::string& main_dir, const std::string& data_dir,
                                          const std::string& module_program) {
    // Tested before the fork, so that a program not yet built can be told from one that ran and
    // failed. cmd_demo treats the first as a note and the second as an error.
    if (::access(module_program.c_str(), X_OK) != 0) return ModuleFilesResult::module_missing;
    pid_t child = ::fork();
    if (child < 0) return ModuleFilesResult::failed;
    if (child == 0) {
        // No terminal and no keys: the launch mode asks nothing, and its
        // screen output goes nowhere. The caller's trace is not the
        // module's to write into.
        int nothing = ::open("/dev/null", O_RDWR);
        // The child leaves through _exit when it cannot start the module. A normal exit would
        // flush the output buffers copied from the parent, and text waiting there could appear
        // twice.
        if (nothing < 0 || ::chdir(main_dir.c_str()) != 0) ::_exit(127);
        ::dup2(nothing, 0);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
        ::setenv("QK_CONSOLE", "script", 1);
        ::unsetenv("QK_TRACE");
        ::execl(module_program.c_str(), module_program.c_str(), "1", "0", "ZZ", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR just waits again.
    // Looking for the files before the child has ended could report a failure too early.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return ModuleFilesResult::failed;
    // The launch mode ends with exit code 1 by design; what counts is the files.
    for (const auto& name : module_file_names())
        if (!std::filesystem::exists(in_dir(data_dir, name))) return ModuleFilesResult::failed;
    return ModuleFilesResult::made;
}

ModuleFilesResult write_demo(const std::string& dir, const CalendarDate& day, const std::string& suite_program,
                             const std::string& module_program, const std::string& colour_program) {
    Installation demo = demo_installation(dir, day);
    demo.write();
    // QK.EXE becomes a script that runs the suite program's mainmenu command with the module's
    // path built in. Whatever the user adds follows behind, where cmd_mainmenu passes over it.
    write_launcher(demo.main_file("QK.EXE"), suite_program, {"mainmenu", "--module", module_program});
    // A link rather than a script: until the colour program is built, the
    // module finds no program behind HUEPICK.EXE and says so.
    const std::string colour_link = in_dir(demo.module_path(), "HUEPICK.EXE");
    // The old link is removed because create_symlink fails on a name that exists. Both calls share
    // the error variable, but the second sets it afresh, so the test below concerns the new link
    // alone.
    std::error_code failed;
    std::filesystem::remove(colour_link, failed);
    // A relative target would be resolved from the link's own directory, not from where qksuite
    // was started, hence the absolute path.
    std::filesystem::create_symlink(std::filesystem::absolute(colour_program), colour_link, failed);
    if (failed) throw SuiteError("cannot link " + colour_link + " to " + colour_program);
    // The module comes last because it starts in the main directory and needs the configuration
    // written above to find its data directory.
    return initialize_module_files(demo.main_path(), demo.data_path(), module_program);
}

}  // namespace qk::suite
