#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame/item_file.h"
#include "frame/module.h"
#include "orders/line_free_list.h"
#include "orders/order_chains.h"
#include "orders/receiving_location.h"
#include "orders/sales_order_files.h"
#include "orders/structure_links.h"
#include "platform/leave.h"
#include "records/free_list.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk::test {

// A module over a fresh data directory holding the order files as the
// module's initialization leaves them (record 0 of each, the line list
// rebuilt), an item file of five items and the suite's empty structure
// files.
class OrderFiles : public ::testing::Test {
protected:
    static constexpr int item_count = 5;

    void SetUp() override { init_files(); }
    // Every file as initialization leaves it, and a module of a new run.
    void init_files() {
        new_module();
        create(SalesOrderHeader::file_name, SalesOrderHeader::reserved());
        create(SalesOrderLine::file_name, SalesOrderLine::reserved());
        create(NonInventoryRecord::file_name, NonInventoryRecord::reserved());
        ItemRecord item;
        create(ItemRecord::file_name, item);
        for (int i = 1; i <= item_count; ++i) {
            item.set_item_no("ITEM" + std::to_string(i));
            put(ItemRecord::file_name, i, item);
        }
        create(StructureLinkRecord::file_name, StructureLinkRecord{});
        create(StructureLinkRecord::free_list_name, FreeRecordEntry::reserved());
        create(ReceivingLocationRecord::file_name, ReceivingLocationRecord{});
        rebuild_line_free_list(m());
    }
    void TearDown() override { run_.reset(); }

    // A module of a new run (every run flag clear), with keys for any pause.
    Module& new_module(const std::string& keys = "xxxxxxxx") {
        run_.reset();
        std::filesystem::remove(trace_path());
        run_.emplace(dir_.path(), keys, trace_path());
        return run_->m();
    }
    Module& m() { return run_->m(); }

    // Direct file access, past the module.
    template <typename Record>
    void create(const std::string& name, const Record& record0) {
        write_records_file(dir_ / name, std::vector<Record>{record0});
    }
    template <typename Record>
    void put(const std::string& name, std::int32_t n, const Record& record) {
        put_record(dir_ / name, n, record);
    }
    template <typename Record>
    Record get(const std::string& name, std::int32_t n) {
        return record_at<Record>(dir_ / name, n);
    }
    std::string bytes(const std::string& name) const { return read_file(dir_ / name); }

    SalesOrderHeader header(std::int16_t n) { return get<SalesOrderHeader>(SalesOrderHeader::file_name, n); }
    SalesOrderLine line(std::int16_t n) { return get<SalesOrderLine>(SalesOrderLine::file_name, n); }
    ItemRecord item(std::int16_t n) { return get<ItemRecord>(ItemRecord::file_name, n); }

    // A live header at record n.
    void put_order(std::int16_t n, const std::string& so_no) {
        SalesOrderHeader h;
        h.set_so_no(so_no);
        h.set_status(SalesOrderStatus::open);
        put(SalesOrderHeader::file_name, n, h);
    }

    // The way the line entry adds a line: the order in the current header,
    // the item (if any) in the primary item record.
    std::int16_t add_line(std::int16_t order, std::int16_t item_rec = 0, float qty = 1) {
        SalesOrderHeader h;
        read_so_header(m(), order, h);
        SalesOrderLine l;
        l.set_so_rec(order);
        l.set_item_rec(item_rec);
        l.set_qty_ordered(qty);
        l.set_discount_applies('Y');
        ItemRecord it;
        if (item_rec != 0) item_record_io(m(), ItemIo::read, item_rec, it);
        return append_line(m(), order, h, item_rec, it, l);
    }

    void remove(std::int16_t r) {
        SalesOrderLine l;
        read_line(m(), r, l);
        SalesOrderHeader h;
        ItemRecord it;
        remove_line(m(), r, l, h, it);
    }

    // The order's lines along its chain, each checked against its
    // predecessor's back link.
    std::vector<std::int16_t> chain_of(std::int16_t order) {
        std::vector<std::int16_t> recs;
        std::int16_t prev = 0;
        for (const OrderLine& l : order_lines(m(), header(order))) {
            EXPECT_EQ(l.line.prev_line_link(), prev) << "line record " << l.rec;
            EXPECT_EQ(l.line.so_rec(), order);
            prev = l.rec;
            recs.push_back(l.rec);
        }
        return recs;
    }
    std::vector<std::int16_t> item_chain_of(std::int16_t item_rec) {
        std::vector<std::int16_t> recs;
        std::int16_t prev = 0;
        for (const OrderLine& l : item_lines(m(), item(item_rec))) {
            EXPECT_EQ(l.line.prev_item_line_link(), prev) << "line record " << l.rec;
            EXPECT_EQ(l.line.item_rec(), item_rec);
            prev = l.rec;
            recs.push_back(l.rec);
        }
        return recs;
    }
    std::vector<std::int16_t> line_numbers(std::int16_t order) {
        std::vector<std::int16_t> numbers;
        for (const OrderLine& l : order_lines(m(), header(order))) numbers.push_back(l.line.line_no());
        return numbers;
    }

    // True when a screen shown while waiting for a key held the text.
    bool screen_showed(const std::string& text) const {
        for (const Snapshot& s : run_->trace().snapshots)
            if (s.contains(text)) return true;
        return false;
    }
    // True when the screen shows the text now.
    bool screen_shows(const std::string& text) const { return run_->screen_contains(text); }
    std::string trace_path() const { return dir_ / "trace.txt"; }

    DataDir dir_;

private:
    std::optional<ModuleRun> run_;
};

// The list file as { record_no, taken } pairs.
inline std::vector<std::pair<int, int>> list_entries(const std::string& bytes) {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        auto v = [&](std::size_t at) {
            return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                              static_cast<std::uint8_t>(bytes[at + 1]) << 8));
        };
        out.emplace_back(v(i), v(i + 2));
    }
    return out;
}

}  // namespace qk::test
