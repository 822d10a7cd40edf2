/*
 * Reads the order headers in one pass, copies those that pass the chosen filters, and sorts the
 * copies by number. The sort is stable, so equal numbers stay in record order.
 */
#include "reports/selected_headers.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/sales_order_files.h"
#include "ui/dates.h"

namespace qk {

namespace {

// The filters add up: one failed test drops the order. With today as day 100, an order due on day
// 99 is overdue and one due on day 100 is not.
bool kept(const SoSelection& s, const SalesOrderHeader& h, ShopDay today) {
    const std::int8_t status = h.status();
    if (s.shipped_only && status < status_value(SalesOrderStatus::partially_shipped)) return false;
    if (filter_excludes(s.filter, h)) return false;
    if (s.overdue_only && (h.due_day() >= today || status == status_value(SalesOrderStatus::shipped_complete)))
        return false;
    if (s.backorders_only && status != status_value(SalesOrderStatus::partially_shipped)) return false;
    if (s.with_lines_only && h.first_line_link() == 0) return false;
    return true;
}

}  // namespace

SelectedOrders load_selected_so_headers(Module& m, const SoSelection& selection) {
    const std::int16_t records = count_so_records(m);
    SelectedOrders selected{
        allocate_working(m, "SALES ORDER", static_cast<std::uint32_t>(records) * SalesOrderHeader::size), {}};
    // The 0 is never compared, because kept looks at today under overdue_only alone.
    const ShopDay today = selection.overdue_only ? ui::today_shop_day(m.display) : 0;
    {
        // The inner block ends the file object's life before the sort, which works on the copies.
        const RecordFile<SalesOrderHeader> file = open_read<SalesOrderHeader>(m);
        for (const auto& [n, h] : file.scan(1))
            if (!h.is_free() && kept(selection, h, today))
                selected.orders.push_back({static_cast<std::int16_t>(n), h, h.so_no()});
    }
    // std::string compares its characters as unsigned bytes.
    std::stable_sort(selected.orders.begin(), selected.orders.end(),
                     [](const SelectedOrder& a, const SelectedOrder& b) { return a.so_no < b.so_no; });
    return selected;
}

}  // namespace qk
