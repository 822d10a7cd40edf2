#pragma once

// A small sound installation for the checker's tests: three items, two
// orders with three lines (one order record free between them), a free
// line record on the free-record list. Each test plants one fault in it.
//
//   QKSON.DAT   1 "SO1" lines 1, 2   2 free   3 "SO3" line 3
//   QKSOLN.DAT  1 BOLT 10 @ 2.50     2 NUT 4 (1 shipped) @ 1.25
//               3 BOLT 5 @ 2.00      4 free
//   QKITEM.DAT  1 BOLT (lines 1, 3; 15 on order)  2 NUT (line 2; 3)  3 WASHER

#include <string>
#include <vector>

#include "records/free_list.h"
#include "records/sales_order.h"
#include "suite/free_list_file.h"
#include "suite/installation.h"
#include "suite/record_io.h"

namespace qk::test {

struct CheckFixture {
    explicit CheckFixture(const std::string& main_dir) : installation(main_dir) {
        installation.item({"BOLT", "HEX BOLT"}).item({"NUT", "HEX NUT"}).item({"WASHER", "FLAT WASHER"}).write();
        write_orders();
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
        change(records.at(static_cast<std::size_t>(n)));
        write(name, records);
    }

    suite::Installation installation;

private:
    static SalesOrderHeader order(const char* so_no, std::int16_t rec, std::int16_t first_line, double price) {
        SalesOrderHeader h;
        h.set_so_no(so_no);
        h.set_self_rec(rec);
        h.set_first_line_link(first_line);
        h.set_price(price);
        h.set_total(price);
        h.set_status(SalesOrderStatus::open);
        return h;
    }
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
        write<SalesOrderHeader>(SalesOrderHeader::file_name, {SalesOrderHeader::reserved(), order("SO1", 1, 1, 30.0),
                                                              SalesOrderHeader{}, order("SO3", 3, 3, 10.0)});
        write<SalesOrderLine>(SalesOrderLine::file_name, {SalesOrderLine::reserved(),
                                                          line({1, 1, 0, 2, 0, 3, 1, 2.5f, 10, 0}),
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
            i.set_qty_on_sales_orders(3);
        });
    }
};

}  // namespace qk::test
