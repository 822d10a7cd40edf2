/*
 * Prints one order's lines and works out the order's price and discount. print_order_lines builds
 * the line list from the reader, puts each line out under a section header and collects rounded
 * extensions in a PriceSums that line_text updates as it formats. After the last line write_totals
 * turns those sums into the discount and prints the three closing figures. Without prices, or
 * after a stop, the closing figures are left out and the discount in the result stays zero.
 */
#include "reports/order_lines_listing.h"

#include "orders/order_line_list.h"
#include "ui/input.h"
#include "ui/report.h"

namespace qk {

namespace {

using ui::printf_text;

// Rounds each extension before it is summed, so the total agrees with the printed lines: three
// lines of 2 at 1.333 show 2.67 each and add up to 8.01, where the unrounded sum would print as
// 8.00.
double extension(const OrderLineEntry& line) {
    double value = static_cast<double>(line.unit_price) * line.qty_ordered;
    ui::round_to_decimals(value, 2);
    return value;
}

// The sums of a listing with prices: all extensions, and those the order's
// discount reaches.
struct PriceSums {
    double price = 0;
    double discount_base = 0;
};

std::string line_text(const OrderLineEntry& line, float discount_pct, bool with_prices, PriceSums& sums) {
    const int no = line.line_no;
    const double ordered = line.qty_ordered;
    const double shipped = line.qty_shipped;
    // Returns before the sums are touched, so a listing without prices ends with a price sum of
    // zero.
    if (!with_prices)
        return printf_text("\n\r %3d %-15s %-15.15s %6.0f  %6.0f   %8s  %6.0f", no, line.item_no.c_str(),
                           line.description.c_str(), ordered, shipped, line.last_ship_date_text.c_str(),
                           static_cast<double>(line.balance()));
    const double ext = extension(line);
    sums.price += ext;
    // The same test decides both the Y mark and the discount base, so the marked lines are exactly
    // those the discount is figured on.
    const bool discounted = discount_reaches_line(discount_pct, line.discount_applies);
    if (discounted) sums.discount_base += ext;
    return printf_text("\n\r %3d %-15s %-15.15s %6.0f  %6.0f   %9.3f  %9.2f   %s", no, line.item_no.c_str(),
                       line.description.c_str(), ordered, shipped, static_cast<double>(line.unit_price), ext,
                       discounted ? "Y" : "");
}

// Price, discount and sale price of the order's lines.
void write_totals(ui::Display& d, bool printer, float discount_pct, const PriceSums& sums, OrderLinesResult& result) {
    // The percentage is taken once, on the summed base: 10 percent with a base of 200.00 in a
    // price of 250.00 gives a discount of 20.00 and a sale price of 230.00. With a zero base the
    // discount keeps its initial zero.
    if (sums.discount_base != 0) {
        result.discount = discount_pct * sums.discount_base / 100;
        ui::round_to_decimals(result.discount, 2);
    }
    ui::out_text(d, printer, printf_text("\n\r%53sPRICE      %10.2f", "", result.price_sum));
    ui::out_text(d, printer, printf_text("\n\r%53sDISCOUNT   %10.2f", "", result.discount));
    ui::out_text(d, printer, printf_text("\n\r%53sSALE PRICE %10.2f", "", result.price_sum - result.discount));
}

}  // namespace

std::string order_block_heading(OrderReader& reader, const SalesOrderHeader& header) {
    return printf_text(" S/O #: %-10s  CUST: %-25s DUE: %s \n\r", header.so_no().c_str(),
                       reader.customer(header.customer_rec()).bill_to_name1().c_str(),
                       reader.date_text(header.due_day()).c_str());
}

OrderLinesResult print_order_lines(OrderReader& reader, std::int16_t header_rec, const SalesOrderHeader& header,
                                   const OrderLinesListing& listing) {
    ui::Display& d = reader.module().display;
    d.report.headings = std::string("\n\r L/N Item number     Description     QtyOrd QtyShip ") +
                        (listing.with_prices ? "   UnitPric      Total Dcnt " : "  LstShpDt Balance          ");
    d.report.title = listing.title;
    const std::string subtitle = listing.with_order_heading ? order_block_heading(reader, header) : std::string();

    OrderLinesResult result;
    PriceSums sums;
    {
        const OrderLineList list = build_line_list(reader, header_rec, header, false);
        for (std::size_t i = 0; i < list.items.size() && !result.stopped; ++i) {
            result.stopped = ui::report_section_header(d, listing.printer, listing.with_box, static_cast<int>(i),
                                                       block_screen_lines, listing.first, subtitle) != 0;
            if (!result.stopped)
                ui::out_text(d, listing.printer,
                             line_text(list.items[i], header.discount_pct(), listing.with_prices, sums));
        }
    }
    // After a stop this holds only the lines printed so far.
    result.price_sum = sums.price;
    if (!result.stopped && listing.with_prices) write_totals(d, listing.printer, header.discount_pct(), sums, result);
    if (listing.printer) ui::out_text(d, true, "\n\r");
    return result;
}

}  // namespace qk
