#pragma once

// The main menu: a bar of column headings, each opening a pull-down column
// of entries; an entry may open a second-level sub-list. The whole menu is
// this compiled-in table; the layout is computed from it at start-up.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

// What an entry of the menu starts. Entries that only open a sub-list have
// none. Operations of later subsystems are registered by the program.
enum class MenuOperation {
    none,
    // ORDER ENTRY
    open_sales_order,
    change_sales_order,
    force_close_sales_order,
    add_line,
    change_line,
    delete_line,
    print_sales_orders,
    // INQUIRY
    inquiry_without_prices,
    inquiry_with_prices,
    sales_order_costs,
    history_without_prices,
    history_with_prices,
    bookings_all,
    bookings_selected,
    bookings_exceptions,
    customer_number_list,
    salesperson_list,
    account_number_list,
    volume_discount_list,
    sales_tax_list,
    terms_list,
    // FILE MAINT.
    add_customer,
    change_customer,
    delete_customer,
    add_salesperson,
    change_salesperson,
    delete_salesperson,
    add_volume_discount,
    change_volume_discount,
    delete_volume_discount,
    add_account,
    change_account,
    delete_account,
    add_sales_tax,
    change_sales_tax,
    delete_sales_tax,
    add_terms,
    change_terms,
    delete_terms,
    // SHIPPING
    ship_sales_order,
    close_completed_orders,
    print_shipped_orders,
    // COMMISSIONS
    current_commissions,
    commission_history,
    selected_commission_history,
    enter_commission_rates,
    close_commissions,
    // UTILITES
    free_memory,
    color_selection,
    initialize_marketing,
    special_utilities,
};

// One heading of the bar. A heading beginning with '~' ends the table.
struct MenuColumnText {
    std::string_view heading;
};

// One entry of a pull-down column. flags[0]: 'B' opens a sub-list made of
// the 'S' entries that follow it, 'S' belongs to the sub-list of the nearest
// 'B' above it (and is not shown in the column), anything else is an
// ordinary entry. flags[1]: 'C' makes the entry the first of the next
// column. An entry beginning with '~' ends the table.
struct MenuEntry {
    std::string_view text;
    std::int16_t option;
    std::array<char, 3> flags;
    MenuOperation operation;

    bool opens_sub_list() const { return flags[0] == 'B'; }
    bool in_sub_list() const { return flags[0] == 'S'; }
    bool starts_column() const { return flags[1] == 'C'; }
};

inline constexpr std::array<MenuColumnText, 8> menu_headings{{
    {"ORDER ENTRY"},
    {"INQUIRY  "},
    {"FILE MAINT."},
    {"SHIPPING "},
    {"COMMISSIONS"},
    {"UTILITES "},
    {"MAIN MENU "},
    {"~"},
}};

inline constexpr std::array<MenuEntry, 58> menu_entries{{
    {"1 Open   Sales Ord.", 49, {' ', 'C', 0}, MenuOperation::open_sales_order},
    {"2 Change Sales Ord.", 49, {' ', ' ', 0}, MenuOperation::change_sales_order},
    {"3 Force Close a S/O", 49, {' ', ' ', 0}, MenuOperation::force_close_sales_order},
    {"4 Add    Line", 49, {' ', ' ', 0}, MenuOperation::add_line},
    {"5 Change Line", 49, {' ', ' ', 0}, MenuOperation::change_line},
    {"6 Delete Line", 49, {' ', ' ', 0}, MenuOperation::delete_line},
    {"7 Print Sales Order", 50, {' ', ' ', 0}, MenuOperation::print_sales_orders},
    {"A Sales Ord. wo/Price", 51, {' ', 'C', 0}, MenuOperation::inquiry_without_prices},
    {"B Sales Ord.  w/Price", 52, {' ', ' ', 0}, MenuOperation::inquiry_with_prices},
    {"C Sales Ord. Costs", 53, {' ', ' ', 0}, MenuOperation::sales_order_costs},
    {"D S/O History wo/Price", 54, {' ', ' ', 0}, MenuOperation::history_without_prices},
    {"E S/O History  w/Price", 55, {' ', ' ', 0}, MenuOperation::history_with_prices},
    {"F Bookings, All", 66, {' ', ' ', 0}, MenuOperation::bookings_all},
    {"G Bookings, Selected", 66, {' ', ' ', 0}, MenuOperation::bookings_selected},
    {"H Bookings, Exceptions", 66, {' ', ' ', 0}, MenuOperation::bookings_exceptions},
    {"I Customer Number", 56, {' ', ' ', 0}, MenuOperation::customer_number_list},
    {"J Sales Person", 57, {' ', ' ', 0}, MenuOperation::salesperson_list},
    {"K Account Number", 58, {' ', ' ', 0}, MenuOperation::account_number_list},
    {"L Volume Discount", 59, {' ', ' ', 0}, MenuOperation::volume_discount_list},
    {"M Sale Tax", 74, {' ', ' ', 0}, MenuOperation::sales_tax_list},
    {"N Terms", 74, {' ', ' ', 0}, MenuOperation::terms_list},
    {"1 Customer Number", 60, {'B', 'C', 0}, MenuOperation::none},
    {"Add    Cust No.", 60, {'S', ' ', 0}, MenuOperation::add_customer},
    {"Change Cust No.", 60, {'S', ' ', 0}, MenuOperation::change_customer},
    {"Delete Cust No.", 60, {'S', ' ', 0}, MenuOperation::delete_customer},
    {"2 Sales Person", 61, {'B', ' ', 0}, MenuOperation::none},
    {"Add    Sales Person", 61, {'S', ' ', 0}, MenuOperation::add_salesperson},
    {"Change Sales Person", 61, {'S', ' ', 0}, MenuOperation::change_salesperson},
    {"Delete Sales Person", 61, {'S', ' ', 0}, MenuOperation::delete_salesperson},
    {"3 Volume Discount", 62, {'B', ' ', 0}, MenuOperation::none},
    {"Add    Volume Disc.", 62, {'S', ' ', 0}, MenuOperation::add_volume_discount},
    {"Change Volume Disc.", 62, {'S', ' ', 0}, MenuOperation::change_volume_discount},
    {"Delete Volume Disc.", 62, {'S', ' ', 0}, MenuOperation::delete_volume_discount},
    {"4 Account Number", 73, {'B', ' ', 0}, MenuOperation::none},
    {"Add    Account No.", 73, {'S', ' ', 0}, MenuOperation::add_account},
    {"Change Account No.", 73, {'S', ' ', 0}, MenuOperation::change_account},
    {"Delete Account No.", 73, {'S', ' ', 0}, MenuOperation::delete_account},
    {"5 Sales Tax", 73, {'B', ' ', 0}, MenuOperation::none},
    {"Add    Sales Tax", 74, {'S', ' ', 0}, MenuOperation::add_sales_tax},
    {"Change Sales Tax", 74, {'S', ' ', 0}, MenuOperation::change_sales_tax},
    {"Delete Sales Tax", 74, {'S', ' ', 0}, MenuOperation::delete_sales_tax},
    {"6 Terms", 74, {'B', ' ', 0}, MenuOperation::none},
    {"Add    Terms", 74, {'S', ' ', 0}, MenuOperation::add_terms},
    {"Change Terms", 74, {'S', ' ', 0}, MenuOperation::change_terms},
    {"Delete Terms", 74, {'S', ' ', 0}, MenuOperation::delete_terms},
    {"Ship a Sales Order", 63, {' ', 'C', 0}, MenuOperation::ship_sales_order},
    {"Close Completed Orders", 64, {' ', ' ', 0}, MenuOperation::close_completed_orders},
    {"Print Shipped Orders", 65, {' ', ' ', 0}, MenuOperation::print_shipped_orders},
    {"1 Current Commissions", 67, {' ', 'C', 0}, MenuOperation::current_commissions},
    {"2 Commission History", 67, {' ', ' ', 0}, MenuOperation::commission_history},
    {"3 Selected Comm Hist", 67, {' ', ' ', 0}, MenuOperation::selected_commission_history},
    {"4 Enter Comm. Rates", 68, {' ', ' ', 0}, MenuOperation::enter_commission_rates},
    {"5 Close Commissions", 69, {' ', ' ', 0}, MenuOperation::close_commissions},
    {"Free Memory", 70, {' ', 'C', 0}, MenuOperation::free_memory},
    {"Color Selection", 71, {' ', ' ', 0}, MenuOperation::color_selection},
    {"Initialize Marketing", 72, {' ', ' ', 0}, MenuOperation::initialize_marketing},
    {"Special Utilites", 72, {' ', ' ', 0}, MenuOperation::special_utilities},
    {"~", 0, {' ', ' ', 0}, MenuOperation::none},
}};

// One column of the bar as laid out for this run.
struct MenuColumn {
    std::string heading;  // the last one padded so that its box ends on column 80
    int first_entry = 0;
    int x = 0;            // screen column of the box's left frame
};

// The menu of one run: the laid-out columns, the entries offered and the
// column last used, which the next menu cycle opens again.
struct MenuState {
    std::vector<MenuColumn> columns;
    int entry_count = 0;
    int current_column = 0;
    // Only the first cycle after start-up waits on the bar.
    bool first_cycle = true;

    int column_count() const { return static_cast<int>(columns.size()); }
    bool on_last_column() const { return current_column == column_count() - 1; }
};

}  // namespace qk
