/*
 * Writes a small set of data files that agree with each other into a directory, and lets a test
 * read or alter single records of them afterwards. The constructor first has the installation
 * builder write the items and the work order, then adds orders, masters and the links between
 * items. That order matters, because the later steps read the item file back and change records in
 * it. The state the tests share with the program under test is the files on disk: nothing is
 * cached here, so each change reads a file, alters one record and writes the records back.
 */
#pragma once

// A small sound installation for the checker's tests. Each test plants one
// fault in it (or one state the module may leave that is no fault).
//
//   QKSON.DAT   1 "SO1" lines 1, 2, customer 2 (exempt), discount 10 % on
//                 line 1: price 30.00, discount 2.50, total 27.50; its
//                 sales order item is item 4
//               2 free
//               3 "SO3" line 3, customer 1 (tax 6 %): price 10.00, sales
//                 tax 0.60, total 10.60
//   QKSOLN.DAT  1 BOLT 10 @ 2.50 (discount applies)  2 NUT 4 (1 shipped) @ 1.25
//               3 BOLT 5 @ 2.00      4 free
//   QKITEM.DAT  1 BOLT (lines 1, 3; 15 on order)  2 NUT (line 2; 3; volume
//               discount table 1)  3 WASHER  4 "SO-SO1" (order 1, work order 1)
//   QKCL.DAT    1 class 7: BOLT, NUT (2 items)  2 class 980: none (the module
//               leaves its sales order items off the list)
//   QKSP.DAT    1 bookings 40.00 at 5 %, shipments 100.00 at 3 %: commission 5.00
//   QKCU.DAT    1 pays tax code 1 (QKST.DAT, 6 %)  2 tax exempt

#include <string>
#include <vector>

#include "records/customer.h"
#include "records/free_list.h"
#include "records/item_class.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/volume_discount.h"
#include "suite/free_list_file.h"
#include "suite/installation.h"
#include "suite/record_io.h"

namespace qk::test {

struct CheckFixture {
    explicit CheckFixture(const std::string& main_dir) : installation(main_dir) {
        // The items get their record numbers in the order they are added, 1 to 4, and the links
        // written later use these numbers. Adding an item before another one shifts them all.
        installation.item({"BOLT", "HEX BOLT", 7})
            .item({"NUT", "HEX NUT", 7})
            .item({"WASHER", "FLAT WASHER"})
            .item_record(order_item())
            .work_order({"WO-1", 4, {}, 1})
            .write();
        // Both this step and write_item_links change items by reading the file and writing it
        // back, so the fields set by the one survive the other.
        write_orders();
        write_masters();
        write_item_links();
    }

    std::string file(const std::string& name) const { return installation.data_file(name); }

    template <typename R>
    std::vector<R> read(const std::string& name) const {
        return suite::read_records<R>(file(name));
    }
    template <typename R>
    void write(const std::string& name, const std::vector<R>& records) const {
        suite::write_records(file(name), records);
    }
    // Changes record n of a file in place.
    template <typename R, typename Change>
    void change(const std::string& name, std::int32_t n, Change change) const {
        auto records = read<R>(name);
        // Record 0 is the reserved one in the files changed this way, so n is both the record
        // number the checker reports and the index here. A number past the end, or a negative one,
        // makes at() throw instead of touching another record.
        change(records.at(static_cast<std::size_t>(n)));
        write(name, records);
    }

    // Public because the tests take the data path that the checker prints from it.
    suite::Installation installation;

private:
    struct OrderSpec {
        const char* so_no;
        std::int16_t rec, first_line, customer;
        float discount_pct;
        double price, discount, sales_tax, total;
    };
    // Shipping is not set, and every order is open and belongs to salesperson 1. The amounts are
    // taken as given and not computed, so they have to fit the lines in write_orders.
    static SalesOrderHeader order(const OrderSpec& o) {
        SalesOrderHeader h;
        h.set_so_no(o.so_no);
        h.set_self_rec(o.rec);
        h.set_first_line_link(o.first_line);
        h.set_customer_rec(o.customer);
        h.set_salesperson_rec(1);
        h.set_discount_pct(o.discount_pct);
        h.set_price(o.price);
        h.set_discount(o.discount);
        h.set_sales_tax(o.sales_tax);
        h.set_total(o.total);
        h.set_status(SalesOrderStatus::open);
        return h;
    }
    // The item and its order name each other: so_link holds order 1, and write_orders puts item 4
    // into that order. The number is SO- followed by the order's number.
    static ItemRecord order_item() {
        ItemRecord item = suite::make_item({"SO-SO1", "Sales Order Number", ItemRecord::sales_order_class});
        item.set_so_item_flag(1);
        item.set_so_link(1);
        return item;
    }
    // A line is on two chains at once: prev and next run through the lines of its order, prev_item
    // and next_item through the lines of the same item over all orders. A zero ends a chain.
    struct LineSpec {
        std::int16_t so_rec, item_rec, prev, next, prev_item, next_item, line_no;
        float price, ordered, shipped;
    };
    static SalesOrderLine line(const LineSpec& s) {
        SalesOrderLine l;
        l.set_so_rec(s.so_rec);
        l.set_item_rec(s.item_rec);
        l.set_prev_line_link(s.prev);
        l.set_next_line_link(s.next);
        l.set_prev_item_line_link(s.prev_item);
        l.set_next_item_line_link(s.next_item);
        l.set_line_no(s.line_no);
        l.set_unit_price(s.price);
        l.set_qty_ordered(s.ordered);
        l.set_qty_shipped(s.shipped);
        return l;
    }

    void write_orders() const {
        SalesOrderHeader so1 = order({"SO1", 1, 1, 2, 10, 30.0, 2.5, 0, 27.5});
        so1.set_so_item_rec(4);
        // The position in the list is the record number, so the empty header between the two
        // orders is the free record 2, and SO3 has to carry 3 as its own number.
        write<SalesOrderHeader>(SalesOrderHeader::file_name, {SalesOrderHeader::reserved(), so1, SalesOrderHeader{},
                                                              order({"SO3", 3, 3, 1, 0, 10.0, 0, 0.6, 10.6})});
        SalesOrderLine discounted = line({1, 1, 0, 2, 0, 3, 1, 2.5f, 10, 0});
        discounted.set_discount_applies('Y');
        write<SalesOrderLine>(SalesOrderLine::file_name, {SalesOrderLine::reserved(), discounted,
                                                          line({1, 2, 1, 0, 0, 0, 2, 1.25f, 4, 1}),
                                                          line({3, 1, 0, 0, 1, 0, 1, 2.0f, 5, 0}), SalesOrderLine{}});
        suite::write_free_list(file(SalesOrderLine::free_list_name), {4});
        write<NonInventoryRecord>(NonInventoryRecord::file_name, {NonInventoryRecord::reserved()});
        change<ItemRecord>(ItemRecord::file_name, 1, [](ItemRecord& i) {
            i.set_first_so_line_link(1);
            i.set_qty_on_sales_orders(15);
        });
        change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) {
            i.set_first_so_line_link(2);
            // 4 ordered less 1 shipped; the open quantity counts, not the ordered one.
            i.set_qty_on_sales_orders(3);
        });
    }

    void write_masters() const {
        CustomerRecord taxed;
        taxed.set_customer_no(1001);
        taxed.set_tax_rec(1);
        taxed.set_tax_exempt("N");
        CustomerRecord exempt;
        exempt.set_customer_no(1002);
        // The exempt customer has the same tax record as the other, so it is the exempt flag alone
        // that makes the tax of SO1 zero.
        exempt.set_tax_rec(1);
        exempt.set_tax_exempt("Y");
        write<CustomerRecord>(CustomerRecord::file_name, {CustomerRecord::reserved(), taxed, exempt});
        SalesTaxRecord tax;
        tax.set_tax_code("OH");
        tax.set_tax_rate(6);
        write<SalesTaxRecord>(SalesTaxRecord::file_name, {SalesTaxRecord::reserved(), tax});
        SalespersonRecord seller;
        seller.set_salesperson_no(1);
        seller.set_bookings(40);
        seller.set_booking_rate(5);
        seller.set_shipments(100);
        seller.set_shipping_rate(3);
        // 40 x 5 / 100 + 100 x 3 / 100 = 2 + 3.
        seller.set_commission(5);
        write<SalespersonRecord>(SalespersonRecord::file_name, {SalespersonRecord::reserved(), seller});
    }

    void write_item_links() const {
        ClassRecord bolts;
        bolts.set_class_no(7);
        bolts.set_first_item_link(1);
        bolts.set_item_count(2);
        ClassRecord order_items;
        // Keeps no first item and a count of zero although item 4 is of this class.
        order_items.set_class_no(ItemRecord::sales_order_class);
        write<ClassRecord>(ClassRecord::file_name, {ClassRecord::reserved(), bolts, order_items});
        // The list of class 7 starts at BOLT, goes on to NUT and ends there. Forward link, back
        // link and the count of 2 have to agree.
        change<ItemRecord>(ItemRecord::file_name, 1, [](ItemRecord& i) { i.set_next_in_class(2); });
        change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) {
            i.set_prev_in_class(1);
            i.set_volume_discount_link(1);
        });
        VolumeDiscountRecord table;
        // The table is tied to its item twice, by this number and by the link set in NUT above.
        table.set_item_no("NUT");
        table.set_break_qty(1, 1);
        table.set_break_price(1, 1.25f);
        write<VolumeDiscountRecord>(VolumeDiscountRecord::file_name, {VolumeDiscountRecord::reserved(), table});
    }
};

}  // namespace qk::test
