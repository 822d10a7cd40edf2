#pragma once

// "D S/O History wo/Price" and "E S/O History  w/Price": the closed orders
// of the sales order history, of one order type, picked by number, by ship
// date or all of them, on the screen or the printer, with a total page when
// prices are shown. Nothing is written.

#include <string>

#include "frame/module.h"
#include "records/history.h"
#include "ui/display.h"

namespace qk {

inline constexpr const char* history_report_title = "SALES ORDER HISTORY";
inline constexpr const char* history_total_page_title = "SALES ORDER HISTORY TOTAL PAGE";
inline constexpr const char* history_headings =
    "\n\r SO Number   Customer                  Acct#    BookDate    DueDate   ShipDate "
    "\n\r EnteredBy  Cust. P/O        Terms             SalesPerson     DCnt Rev Invtry "
    "\n\r OurOrderNumber  Ship Via          F.O.B.          Remarks                 Tax \n\r";
inline constexpr const char* history_price_headings =
    "\n\r SO Number   Customer                  Acct#    BookDate    DueDate   ShipDate "
    "\n\r EnteredBy  Cust. P/O        Terms             SalesPerson     DCnt Rev Invtry "
    "\n\r OurOrderNumber  Ship Via          F.O.B.          Remarks                 Tax \n\r"
    " Sale Price      Tax  Sp/Hd     Total   Material     Labor  Overhead     Total \n\r";

void sales_order_history_report(Module& m, bool with_prices);

// What a history record shows of the records it refers to.
struct HistoryNames {
    std::string customer_name;  // bill_to_name1
    int account_no = 0;
    std::string salesperson_name;  // last_name
};

// The lines of one record, three or, with prices, four.
std::string history_record_text(ui::Display& d, const SalesOrderHistoryRecord& r, const HistoryNames& names,
                                bool with_prices);

// The running totals of the records listed.
struct HistoryTotals {
    double price = 0;
    double discount = 0;
    double sales_tax = 0;
    double shipping = 0;
    double total = 0;
    double material = 0;
    double labor = 0;
    double overhead = 0;
    double cost = 0;

    void add(const SalesOrderHistoryRecord& r);
};

// The six lines of the total page.
std::string history_total_lines(const HistoryTotals& t);

}  // namespace qk
