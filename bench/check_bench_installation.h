/*
 * Builds a consistent set of records in memory, then writes the files from it. The constructor of
 * CheckBenchData makes items and salespersons first and then adds the orders one by one, each
 * pulling in its lines, totals, order item and work order. Records refer to each other by record
 * number, which is their position in the vector, and hang ties them into chains.
 * write_installation is the entry point: it links the finished items to their classes before the
 * first file is written. The helpers for discounts and masters repeat numbering and tax rules of
 * CheckBenchData, so both sides must change together.
 */
#pragma once

// The data directory of the checker's benchmark, at the limits of the
// format: 6,000 open orders of five inventory lines each (30,000 lines),
// 30,000 items in 50 classes with their tree and sorted index, 2,000 volume
// discount tables, a sales order item with its product structure for each
// of the first 1,000 orders and a work order with two allocations for each
// of the first 500 of those, salespersons whose bookings and commissions
// follow their orders, and a history of 30,000 closed orders. Every record
// is written directly, and the whole is sound: the check must find nothing.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "orders/order_chains.h"
#include "orders/order_totals.h"
#include "platform/record_file.h"
#include "records/allocation.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/item.h"
#include "records/item_class.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/volume_discount.h"
#include "records/work_order.h"
#include "suite/item_files.h"
#include "upgrades/class_lists.h"

namespace qk::bench::check {

// Record numbers travel as std::int16_t, which ends at 32767, so products matter as much as
// counts: 6,000 orders of 5 lines end at line record 30000, while 6,554 orders would need record
// 32770 and wrap to a negative number in add_line.
inline constexpr int order_count = 6000;
inline constexpr int lines_per_order = 5;
inline constexpr int item_count = 30000;
inline constexpr int history_count = 30000;
inline constexpr int class_count = 50;
inline constexpr int discount_tables = 2000;
inline constexpr int orders_with_items = 1000;
// Has to stay at or below orders_with_items, because add_work_order is reached only through
// add_order_item.
inline constexpr int orders_with_work_orders = 500;
inline constexpr int customer_count = 100;
inline constexpr int salesperson_count = 20;
// The items that stand for orders take the last records of the item file.
inline constexpr int ordinary_items = item_count - orders_with_items;

template <typename Record>
void write_file(const std::string& dir, const char* name, const std::vector<Record>& records) {
    const std::string path = dir + "/" + name;
    auto file = RecordFile<Record>::open(path, File::Mode::create);
    // The vector goes out from record 0, so its first element must be the record the format keeps
    // there.
    if (!file || !file->write(0, records)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
template <typename Record>
void write_file(const std::string& dir, const std::vector<Record>& records) {
    write_file(dir, Record::file_name, records);
}

// Hangs member rec at the end of the owner's chain; last is the chain's
// last member so far.
template <typename R, typename Owner>
void hang(const LinkedList<R, Owner>& chain, Owner& owner, std::vector<R>& members, std::int16_t& last,
          std::int16_t rec) {
    // Zero means no member yet, so the owner's head gets rec; otherwise the old last member points
    // forward to it. The record must already be in members, and its own next link is left as it
    // is.
    if (last == 0)
        (owner.*chain.set_head)(rec);
    else
        (members[static_cast<std::size_t>(last)].*chain.set_next)(rec);
    (members[static_cast<std::size_t>(rec)].*chain.set_prev)(last);
    last = rec;
}

// Pads to five digits, so SO and 7 give SO00007. The buffer holds 15 characters and the
// terminator; snprintf cuts off anything longer.
inline std::string numbered(const char* prefix, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

struct CheckBenchData {
    // Each record vector starts with record 0, so an index is a record number and size() before a
    // push_back is the number the next record will get.
    std::vector<SalesOrderHeader> orders{SalesOrderHeader::reserved()};
    std::vector<SalesOrderLine> lines{SalesOrderLine::reserved()};
    std::vector<ItemRecord> items{ItemRecord::reserved()};
    // Chain tails by item record number, 0 while a chain is empty. This table and the two like it
    // below save a walk along the item's chain at each insertion, and are not written to disk.
    std::vector<std::int16_t> last_line_of_item = std::vector<std::int16_t>(item_count + 1, 0);
    std::vector<StructureLinkRecord> structure{StructureLinkRecord::reserved()};
    std::vector<std::int16_t> last_use_of_item = std::vector<std::int16_t>(item_count + 1, 0);
    std::vector<WorkOrderRecord> work_orders{WorkOrderRecord{}};
    std::vector<AllocationRecord> allocations{AllocationRecord::reserved()};
    std::vector<std::int16_t> last_allocation_of_item = std::vector<std::int16_t>(item_count + 1, 0);
    std::vector<SalespersonRecord> salespersons{SalespersonRecord::reserved()};

    CheckBenchData() {
        // Orders index into items and salespersons and change them in place, so both must be
        // complete first.
        make_items();
        for (int s = 1; s <= salesperson_count; ++s) {
            SalespersonRecord r;
            r.set_salesperson_no(static_cast<std::int16_t>(s));
            r.set_last_name(numbered("SELLER", s));
            r.set_booking_rate(5);
            r.set_shipping_rate(3);
            salespersons.push_back(r);
        }
        for (int o = 1; o <= order_count; ++o) add_order(static_cast<std::int16_t>(o));
        // Commissions come last, once the orders have added their prices to the bookings.
        for (std::size_t s = 1; s < salespersons.size(); ++s) salespersons[s].recompute_commission();
    }

    // Item i lands in record i. Classes go round by remainder: item 1 gets class 2, item 50 gets
    // class 1, and each class ends up with 580 of the 29,000 ordinary items.
    void make_items() {
        for (int i = 1; i <= ordinary_items; ++i) {
            suite::ItemSpec spec{numbered("PART", i), "PART"};
            spec.class_no = static_cast<std::int16_t>(1 + i % class_count);
            spec.unit_price = 2.5f;
            ItemRecord item = suite::make_item(spec);
            // Item i points to table i, the numbering write_volume_discounts follows when it puts
            // the item number into the table.
            if (i <= discount_tables) item.set_volume_discount_link(static_cast<std::int16_t>(i));
            items.push_back(item);
        }
        for (int o = 1; o <= orders_with_items; ++o) {
            suite::ItemSpec spec{"SO-" + numbered("SO", o), "Sales Order Number"};
            spec.class_no = ItemRecord::sales_order_class;
            ItemRecord item = suite::make_item(spec);
            item.set_so_item_flag(1);
            item.set_so_link(static_cast<std::int16_t>(o));
            items.push_back(item);
        }
    }

    // The item of a line: spread over the ordinary items so that each
    // item's chain of lines crosses orders far apart.
    static std::int16_t item_of_line(int rec) { return static_cast<std::int16_t>(1 + (rec * 7919) % ordinary_items); }

    void add_line(std::int16_t o, int n, SalesOrderHeader& h, std::int16_t& last) {
        const auto rec = static_cast<std::int16_t>(lines.size());
        SalesOrderLine l;
        l.set_so_rec(o);
        l.set_item_rec(item_of_line(rec));
        l.set_line_no(static_cast<std::int16_t>(n + 1));
        l.set_unit_price(1.25f + static_cast<float>(rec % 40) * 0.37f);
        l.set_qty_ordered(static_cast<float>(1 + rec % 9));
        l.set_discount_applies(n % 2 == 0 ? 'Y' : 'N');
        // The line must be stored before hang, which sets the links in the vector's record and not
        // in l.
        lines.push_back(l);
        hang(order_line_chain, h, lines, last, rec);
        ItemRecord& item = items[static_cast<std::size_t>(l.item_rec())];
        hang(item_line_chain, item, lines, last_line_of_item[static_cast<std::size_t>(l.item_rec())], rec);
        // Adds the same amount as the quantity ordered above; the two expressions must change
        // together or the item's total no longer matches its lines.
        item.set_qty_on_sales_orders(item.qty_on_sales_orders() + 1 + rec % 9);
    }

    // The header stays local until the end, because the lines, the totals and the order item all
    // write into it. push_back then puts it at position o, the number its lines already carry, so
    // calls must come in order from 1.
    void add_order(std::int16_t o) {
        SalesOrderHeader h;
        h.set_so_no(numbered("SO", o));
        h.set_self_rec(o);
        h.set_customer_rec(static_cast<std::int16_t>(1 + o % customer_count));
        h.set_salesperson_rec(static_cast<std::int16_t>(1 + o % salesperson_count));
        h.set_discount_pct(o % 3 == 0 ? 7.5f : 0.0f);
        h.set_inventory_so('Y');
        h.set_status(SalesOrderStatus::open);
        std::int16_t last = 0;
        for (int n = 0; n < lines_per_order; ++n) add_line(o, n, h, last);
        std::vector<OrderLine> mine;
        for (std::int16_t l = h.first_line_link(); l != 0; l = lines[static_cast<std::size_t>(l)].next_line_link())
            mine.push_back({l, lines[static_cast<std::size_t>(l)]});
        total_order(h, mine, customer_tax_rate(h.customer_rec()));
        // Needs the totals from total_order, since the bookings take h.price(). Order 1 goes to
        // salesperson 2, order 20 to salesperson 1.
        SalespersonRecord& s = salespersons[static_cast<std::size_t>(h.salesperson_rec())];
        s.set_bookings(static_cast<float>(static_cast<double>(s.bookings()) + h.price()));
        if (o <= orders_with_items) add_order_item(o, h, mine);
        orders.push_back(h);
    }

    // Customer c pays the tax of code 1 (6 %) unless every fifth one, who
    // is exempt.
    static double customer_tax_rate(std::int16_t c) { return c % 5 == 0 ? 0.0 : 6.0; }

    // Makes the order's item, record 29000 + o, the parent of one structure link per order line.
    // Order 1 gives item 29001 the links 1 to 5, to items 7920, 15839, 23758, 2677 and 10596.
    void add_order_item(std::int16_t o, SalesOrderHeader& h, const std::vector<OrderLine>& mine) {
        const auto item_rec = static_cast<std::int16_t>(ordinary_items + o);
        h.set_so_item_rec(item_rec);
        ItemRecord& item = items[static_cast<std::size_t>(item_rec)];
        std::int16_t last = 0;
        for (const OrderLine& l : mine) {
            const auto rec = static_cast<std::int16_t>(structure.size());
            StructureLinkRecord link;
            link.set_parent_item_rec(item_rec);
            link.set_component_item_rec(l.line.item_rec());
            link.set_qty_per(l.line.qty_ordered());
            structure.push_back(link);
            hang(parent_structure_chain, item, structure, last, rec);
            ItemRecord& component = items[static_cast<std::size_t>(l.line.item_rec())];
            hang(component_structure_chain, component, structure,
                 last_use_of_item[static_cast<std::size_t>(l.line.item_rec())], rec);
        }
        if (o <= orders_with_work_orders) add_work_order(item, mine);
    }

    // Allocates the items of the first two order lines, so mine must hold at least two. Order o
    // gets work order o and allocations 2o - 1 and 2o; order 500 ends with allocation 1000.
    void add_work_order(ItemRecord& item, const std::vector<OrderLine>& mine) {
        const auto wo_rec = static_cast<std::int16_t>(work_orders.size());
        WorkOrderRecord wo;
        wo.set_first_byte('W');
        item.set_work_order_link(wo_rec);
        std::int16_t last = 0;
        for (int k = 0; k < 2; ++k) {
            const std::int16_t component_rec = mine[static_cast<std::size_t>(k)].line.item_rec();
            const auto rec = static_cast<std::int16_t>(allocations.size());
            AllocationRecord a;
            a.set_wo_rec(wo_rec);
            a.set_item_rec(component_rec);
            a.set_qty_required(2);
            allocations.push_back(a);
            hang(work_order_allocation_chain, wo, allocations, last, rec);
            ItemRecord& component = items[static_cast<std::size_t>(component_rec)];
            hang(item_allocation_chain, component, allocations,
                 last_allocation_of_item[static_cast<std::size_t>(component_rec)], rec);
        }
        // Stored only now, because hang sets the head of the allocation chain in the local wo.
        work_orders.push_back(wo);
    }
};

inline void write_masters(const std::string& dir) {
    std::vector<CustomerRecord> customers{CustomerRecord::reserved()};
    for (int c = 1; c <= customer_count; ++c) {
        CustomerRecord r;
        r.set_customer_no(static_cast<std::int16_t>(c));
        r.set_tax_rec(1);
        // Must agree with customer_tax_rate, as must the 6 % below: the orders were totalled with
        // those rates, customer 5 at 0 and customer 6 at 6.
        r.set_tax_exempt(c % 5 == 0 ? "Y" : "N");
        customers.push_back(r);
    }
    write_file(dir, customers);
    SalesTaxRecord tax;
    tax.set_tax_code("OH");
    tax.set_tax_rate(6);
    write_file(dir, std::vector{SalesTaxRecord::reserved(), tax});
}

inline void write_volume_discounts(const std::string& dir, const std::vector<ItemRecord>& items) {
    std::vector<VolumeDiscountRecord> tables{VolumeDiscountRecord::reserved()};
    for (int i = 1; i <= discount_tables; ++i) {
        VolumeDiscountRecord t;
        t.set_item_no(items[static_cast<std::size_t>(i)].item_no());
        t.set_break_qty(1, 1);
        t.set_break_price(1, 2.5f);
        tables.push_back(t);
    }
    write_file(dir, tables);
}

inline void write_history(const std::string& dir) {
    std::vector<SalesOrderHistoryRecord> history{SalesOrderHistoryRecord::reserved()};
    for (int i = 1; i <= history_count; ++i) {
        SalesOrderHistoryRecord h;
        h.set_so_no(numbered("DONE", i));
        history.push_back(h);
    }
    write_file(dir, history);
}

inline void write_installation(const std::string& dir) {
    CheckBenchData d;
    // Classes are derived from the items and then linked to them; both steps come before either
    // file is written, so that the files hold the linked records.
    std::vector<ClassRecord> classes = class_file_records(classes_of_items(d.items));
    link_items_to_classes(d.items, classes);
    write_file(dir, classes);
    write_file(dir, d.orders);
    write_file(dir, d.lines);
    // The free lists hold record 0 alone, since the vectors of lines, links and allocations are
    // filled without gaps.
    write_file(dir, SalesOrderLine::free_list_name, std::vector{FreeRecordEntry::reserved()});
    write_file(dir, std::vector{NonInventoryRecord::reserved()});
    write_file(dir, d.structure);
    write_file(dir, StructureLinkRecord::free_list_name, std::vector{FreeRecordEntry::reserved()});
    write_file(dir, d.work_orders);
    write_file(dir, d.allocations);
    write_file(dir, AllocationRecord::free_list_name, std::vector{FreeRecordEntry::reserved()});
    write_file(dir, d.salespersons);
    suite::write_item_files(dir, d.items, suite::balanced_order(d.items));
    write_volume_discounts(dir, d.items);
    write_masters(dir);
    write_history(dir);
}

}  // namespace qk::bench::check
