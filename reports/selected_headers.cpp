#include "reports/selected_headers.h"

#include <algorithm>
#include <cstring>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/record_scan.h"
#include "orders/sales_order_files.h"
#include "ui/dates.h"

namespace qk {

namespace {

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

std::string_view so_no_view(const SalesOrderHeader& h) {
    const char* start = reinterpret_cast<const char*>(h.bytes().data());
    return std::string_view(start, ::strnlen(start, SalesOrderHeader::so_no_width));
}

SelectedOrders load_selected_so_headers(Module& m, const SoSelection& selection) {
    const std::int16_t records = count_so_records(m);
    SelectedOrders selected{
        allocate_working(m, "SALES ORDER", static_cast<std::uint32_t>(records) * SalesOrderHeader::size), {}};
    const ShopDay today = selection.overdue_only ? ui::today_shop_day(m.display) : 0;
    {
        RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
        scan_records<SalesOrderHeader>(file, 1, [&](std::int32_t n, const SalesOrderHeader& h) {
            if (!h.is_free() && kept(selection, h, today)) selected.orders.push_back({static_cast<std::int16_t>(n), h});
            return false;
        });
    }
    std::stable_sort(
        selected.orders.begin(), selected.orders.end(),
        [](const SelectedOrder& a, const SelectedOrder& b) { return so_no_view(a.header) < so_no_view(b.header); });
    return selected;
}

}  // namespace qk
