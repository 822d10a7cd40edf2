/*
 * Answers whether find_sales_order finds an order by record number, discarding the order itself.
 */
#include "orders/order_references.h"

namespace qk {

bool open_order_refers(Module& m, std::int16_t rec, SoSearchMode mode) {
    WorkingArray<SalesOrderHeader> header = allocate_so_headers(m, 1);
    return find_sales_order(m, {}, rec, mode).has_value();
}

}  // namespace qk
