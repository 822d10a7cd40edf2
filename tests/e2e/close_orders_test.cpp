// "Close Completed Orders" from the SHIPPING menu of the real module: the
// completed orders go into the history as exact records and leave the order
// files with their lines and texts; nothing else changes.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/e2e/history_fixture.h"
#include "tests/huepick/golden_screen.h"

namespace qk::e2e {
namespace {

std::filesystem::path golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// SHIPPING, "Close Completed Orders".
constexpr const char* close_keys = "SC";

class CloseOrdersRun : public HistoryRun {
protected:
    // The files closing may write.
    std::string order_files() const {
        return file("QKSON.DAT") + file("QKSOLN.DAT") + file("QKSONI.DAT") + file("QKITEM.DAT") + file("QKSOHIN.DAT") +
               file("QKSLNPTR.DAT");
    }
};

// The history record of A100 and C300 as the format lays it out, byte by
// byte from the orders' values.
std::string expected_history_a100() {
    std::string r(240, '\0');
    auto text = [&](std::size_t at, const char* v) { std::memcpy(&r[at], v, std::strlen(v)); };
    auto i16 = [&](std::size_t at, std::int16_t v) { std::memcpy(&r[at], &v, 2); };
    auto f32 = [&](std::size_t at, float v) { std::memcpy(&r[at], &v, 4); };
    auto f64 = [&](std::size_t at, double v) { std::memcpy(&r[at], &v, 8); };
    text(0, "A100");
    i16(11, 1);  // account
    i16(13, 1);  // customer
    i16(15, 1);  // salesperson
    text(17, "UPS GROUND");
    text(36, "DETROIT");
    text(52, " 2.0% 10 NET 30");
    text(73, "PO-4711");
    text(89, "JANE");
    text(100, "OUR-1");
    text(116, "RUSH");
    i16(137, 5);
    i16(139, 10);
    i16(141, 12);
    f32(143, 10.0f);
    f32(147, 6.25f);
    f64(151, 150.00);
    f64(159, 10.00);
    f64(167, 8.40);
    f64(175, 12.50);
    f64(183, 160.90);
    f64(191, 40.25);
    f64(199, 20.50);
    f64(207, 10.125);
    r[215] = 'Y';
    r[216] = 2;
    return r;
}

std::string expected_history_c300() {
    std::string r(240, '\0');
    auto text = [&](std::size_t at, const char* v) { std::memcpy(&r[at], v, std::strlen(v)); };
    auto i16 = [&](std::size_t at, std::int16_t v) { std::memcpy(&r[at], &v, 2); };
    auto f64 = [&](std::size_t at, double v) { std::memcpy(&r[at], &v, 8); };
    text(0, "C300");
    i16(11, 2);
    i16(13, 2);
    i16(15, 1);
    text(17, "OUR TRUCK");
    // No terms: the text is made from zeros. The customer is tax exempt, so
    // the rate stays 0 although it has a tax code.
    text(52, " 0.0%  0 NET  0");
    text(89, "BOB");
    i16(137, 20);
    i16(139, 25);
    i16(141, 30);
    f64(151, 500.00);
    f64(175, 25.00);
    f64(183, 525.00);
    f64(199, 300.00);
    r[215] = 'N';
    return r;
}

TEST_F(CloseOrdersRun, TwoCompletedOrdersOfThreeBecomeTwoExactHistoryRecords) {
    const std::string partly_shipped = bytes_of(order_b200());
    const std::string line_3_before = bytes_of(record<SalesOrderLine>("QKSOLN.DAT", 3));
    const std::string reserved = bytes_of(SalesOrderHistoryRecord::reserved());

    const test::RunResult r = run(std::string(close_keys) + "<Enter><Enter>");

    EXPECT_EQ(file("QKSOHIN.DAT"), reserved + expected_history_a100() + expected_history_c300());
    const std::string headers = file("QKSON.DAT");
    ASSERT_EQ(headers.size(), 4u * 223);
    EXPECT_EQ(headers.substr(0, 223), bytes_of(SalesOrderHeader::reserved()));
    EXPECT_EQ(headers.substr(223, 223), std::string(223, '\0'));
    EXPECT_EQ(headers.substr(2 * 223, 223), partly_shipped);
    EXPECT_EQ(headers.substr(3 * 223, 223), std::string(223, '\0'));

    for (int n : {1, 2, 4}) EXPECT_TRUE(record<SalesOrderLine>("QKSOLN.DAT", n).is_free()) << "line " << n;
    // B200's line is now the first of the bolt's lines.
    SalesOrderLine line_3 = record<SalesOrderLine>("QKSOLN.DAT", 3);
    EXPECT_EQ(line_3.prev_item_line_link(), 0);
    line_3.set_prev_item_line_link(1);
    EXPECT_EQ(bytes_of(line_3), line_3_before);
    EXPECT_EQ(record<ItemRecord>("QKITEM.DAT", 1).first_so_line_link(), 3);
    EXPECT_EQ(record<ItemRecord>("QKITEM.DAT", 2).so_link(), 0);
    EXPECT_EQ(file("QKSONI.DAT").substr(51), std::string(2 * 51, '\0'));

    const test::Snapshot* question = r.trace.first_with("Do you want to Close them. (Y/n)");
    ASSERT_NE(question, nullptr);
    test::expect_golden_screen(golden_dir(), "close_question.txt", *question);
    const test::Snapshot* done = r.trace.first_with("Sales Order C300 deleted");
    ASSERT_NE(done, nullptr);
    test::expect_golden_screen(golden_dir(), "close_done.txt", *done);
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);
}

TEST_F(CloseOrdersRun, AnsweringNoChangesNothing) {
    const std::string before = order_files();
    const test::RunResult r = run(std::string(close_keys) + "N");
    EXPECT_EQ(order_files(), before);
    EXPECT_EQ(r.trace.first_with("deleted"), nullptr);
}

// With no completed order left, a second closing finds none; record 0 and
// a free header that carry the status byte 60 are no orders to close.
TEST_F(CloseOrdersRun, NoCompletedOrderLeavesTheFilesAsTheyAre) {
    run(std::string(close_keys) + "<Enter><Enter>");
    std::string headers = file("QKSON.DAT");
    headers[201] = 60;
    SalesOrderHeader free_but_sixty;
    free_but_sixty.set_status(SalesOrderStatus::shipped_complete);
    headers += bytes_of(free_but_sixty);
    put("QKSON.DAT", headers);
    const std::string before = order_files();

    const test::RunResult r = run(std::string(close_keys) + "Y<Enter>");

    EXPECT_EQ(order_files(), before);
    const test::Snapshot* none = r.trace.first_with("No Completed Sales Orders found");
    ASSERT_NE(none, nullptr);
    test::expect_golden_screen(golden_dir(), "close_none_found.txt", *none);
}

}  // namespace
}  // namespace qk::e2e
