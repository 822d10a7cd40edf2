#include "orders/sales_order_document.h"

#include "ui/report.h"

namespace qk {

namespace {

using ui::printf_text;

// A rule prints under the text of the line it overprints.
const std::string rule(83, '_');

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }
int length(const std::string& s) { return static_cast<int>(s.size()); }

// Company address (plain paper) or order and customer numbers in the
// form's boxes, then revision, account and due date on the right.
std::string heading_block(const SalesOrderDocument& doc) {
    const SalesOrderHeader& h = doc.header;
    const int customer_no = doc.customer.customer_no();
    std::string out;
    if (doc.location == nullptr) {
        out += spaces(67) + printf_text("%s\n\n\r", h.so_no().c_str());
        out += spaces(67) + printf_text("%d\n\n\r", customer_no);
    } else {
        const ReceivingLocationRecord& l = *doc.location;
        const std::string name2 = l.name2();
        out += printf_text("     %-25s %21s SALES ORDER#: %s", l.name1().c_str(), "", h.so_no().c_str());
        if (!name2.empty()) out += printf_text("\n\r     %-25s ", name2.c_str());
        out += printf_text("\n\r     %-25s", l.street().c_str());
        const std::string city = l.city_st();
        const std::string zip = l.zip();
        out += printf_text("\n\r     %s %s %*sCUSTOMER#: %d\n\r", city.c_str(), zip.c_str(),
                           49 - length(city) - length(zip), "", customer_no);
        // Without a second name line the block keeps its height.
        if (name2.empty()) out += "\n\r";
    }
    out += spaces(57) + printf_text("REVISION: %d\n\n\r", static_cast<int>(h.revision()));
    out += spaces(57) + printf_text("ACCOUNT#: %d\n\n\r", static_cast<int>(doc.account.account_no()));
    out += spaces(57) + printf_text("DUE DATE: %s\n\n\r", doc.due_text.c_str());
    return out;
}

// Bill-to and ship-to addresses side by side, in a block of fixed height.
std::string address_block(const SalesOrderDocument& doc) {
    const CustomerRecord& c = doc.customer;
    std::string out = doc.location == nullptr ? "\n\r" : printf_text("  BILL TO: %30s SHIP TO:\n\r", "");
    out += spaces(11) + printf_text("%-39s %s\n\r", c.bill_to_name1().c_str(), c.ship_to_name1().c_str());
    out += spaces(11);
    const std::string bill2 = c.bill_to_name2();
    const std::string ship2 = c.ship_to_name2();
    const bool second_names = !bill2.empty() || !ship2.empty();
    if (second_names) out += printf_text("%-39s %s\n\r", bill2.c_str(), ship2.c_str()) + spaces(11);
    out += printf_text("%-39s %s\n\r", c.bill_to_street().c_str(), c.ship_to_street().c_str()) + spaces(11);
    const std::string city = c.bill_to_city_st();
    const std::string zip = c.bill_to_zip();
    out += printf_text("%9s %s %*s %s %s\n\r", city.c_str(), zip.c_str(), 37 - length(city) - length(zip), "",
                       c.ship_to_city_st().c_str(), c.ship_to_zip().c_str());
    out += second_names ? "\n\n" : "\n\n\n";
    return out;
}

// Date, shipping and payment terms; purchase order and salesperson; the
// heading of the lines. On plain paper each heading is underlined by a
// rule printed over it after a carriage return.
std::string terms_block(const SalesOrderDocument& doc) {
    const SalesOrderHeader& h = doc.header;
    const bool plain = doc.location != nullptr;
    std::string out;
    if (plain)
        out += rule + "\n\r    Date   |     Ship Via     |      F.O.B.      |            Terms" + "\r" + rule + "\n\r";
    else
        out += "\n\n\n\r";
    out += printf_text("  %s  %-18s  %-15s        %4.1f%% %2d NET %2d\n\r", doc.today_text.c_str(),
                       h.ship_via().c_str(), h.fob().c_str(), static_cast<double>(doc.terms.discount_pct()),
                       static_cast<int>(doc.terms.discount_days()), static_cast<int>(doc.terms.net_days()));
    if (plain)
        out += rule + "\n\r  Purchase Order No  | OrderDt |           Salesperson          |  Our Order Number\r" +
               rule + "\n\r";
    else
        out += "\n\r";
    out += printf_text("  %-15s     %s  %10s %-15s       %s\n\r", h.customer_po_no().c_str(), doc.booked_text.c_str(),
                       doc.salesperson.first_name().c_str(), doc.salesperson.last_name().c_str(),
                       h.our_order_no().c_str());
    if (plain)
        out += rule + "\n\r   Reqrd|Shipd| B.O.|   Item No.  |        Description       |Ut Price| Ext. Price\r" + rule;
    out += "\n\r";
    return out;
}

struct Footnotes {
    std::string discount;  // a line the order discount does not reach
    std::string credit;    // a credit for a return
};

// One line: quantities (shipped and backordered once the order has been
// shipped), item, price and extension with their marks.
std::string line_text(const SalesOrderHeader& h, const OrderLineEntry& line, Footnotes& notes) {
    // The discount is applied only to lines answered 'Y', so every other
    // line of a discounted order is marked.
    char discount_mark = ' ';
    if (h.discount_pct() != 0 && !discount_reaches_line(h.discount_pct(), line.discount_applies)) {
        discount_mark = '*';
        notes.discount = "\"*\" Discount does not apply.";
    }
    std::string out = printf_text("\n\r  %6.0f", static_cast<double>(line.qty_ordered));
    if (h.is_shipped()) {
        out += printf_text("%6.0f", static_cast<double>(line.qty_shipped));
        const double backordered = static_cast<double>(line.qty_ordered) - line.qty_shipped;
        out += backordered > 0 ? printf_text("%6.0f", backordered) : spaces(6);
    } else {
        out += printf_text("%12s", "");
    }
    const bool credit = line.qty_ordered <= 0;
    if (credit) notes.credit = "\"&\" Credit for Return.";
    const double extension = static_cast<double>(line.unit_price) * line.qty_ordered;
    out += printf_text(" %-15s  %-20s   %9.3f%c %9.2f", line.item_no.c_str(), line.description.c_str(),
                       static_cast<double>(line.unit_price), discount_mark, extension);
    if (credit) out += '&';
    return out;
}

// Price, the discount with its total, tax and shipping when there are any,
// the order's total and its remarks.
std::string totals_block(const SalesOrderDocument& doc, const Footnotes& notes) {
    const SalesOrderHeader& h = doc.header;
    std::string out = printf_text("\n\n\r             %s%*sPRICE %9.2f", notes.credit.c_str(),
                                  53 - length(notes.credit), "", h.price());
    if (h.discount() != 0) {
        out += printf_text("\n\r             %s%*sDISCOUNT(%4.1f%%) %9.2f", notes.discount.c_str(),
                           43 - length(notes.discount), "", static_cast<double>(h.discount_pct()), h.discount());
        out += printf_text("\n\r%66sTOTAL %9.2f", "", h.price() - h.discount());
    }
    if (h.sales_tax() != 0)
        out += printf_text("\n\r%61sTAX(%4.1f%%) %9.2f", "", static_cast<double>(doc.tax.tax_rate()), h.sales_tax());
    if (h.shipping() != 0) out += printf_text("\n\r%63sSHIPPING %9.2f", "", h.shipping());
    out += printf_text("\n\r%66sTOTAL %9.2f", "", h.total());
    const std::string remarks = h.remarks();
    if (!remarks.empty()) out += printf_text("\n\r   Remarks: %s", remarks.c_str());
    return out;
}

}  // namespace

std::string sales_order_document(const SalesOrderDocument& doc) {
    std::string out = heading_block(doc) + address_block(doc) + terms_block(doc);
    Footnotes notes;
    for (const OrderLineEntry& line : doc.lines) out += line_text(doc.header, line, notes);
    out += totals_block(doc, notes);
    out += '\f';
    return out;
}

}  // namespace qk
