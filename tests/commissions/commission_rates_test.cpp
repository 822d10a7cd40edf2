// Entering the commission rates through the real module: COMMISSIONS,
// "4 Enter Comm. Rates", on an installation whose salespersons already have
// bookings and shipments in the current period.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/salesperson.h"
#include "tests/e2e/maintenance_fixture.h"

namespace qk {
namespace {

using e2e::bytes_of;
using e2e::file_of;
using e2e::record_at;

// The menu bar, COMMISSIONS, entry 4.
const std::string open_rate_entry = "C4";

std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

// Enough to empty any offered rate.
const std::string clear_field = backspaces(6);

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

class RateEntryRun : public e2e::MaintenanceRun {
protected:
    // Salesperson 7 (record 1) with a period under way: bookings of 200.00
    // at 7.5 % and shipments of 100.00 at 2.25 %. A reserved byte is set
    // so that a rewrite of anything but the rates and the commission shows.
    static SalespersonRecord ann() {
        SalespersonRecord s = salesperson_7();
        s.set_clock_no(31);
        s.set_region(2);
        s.set_bookings(200.0f);
        s.set_shipments(100.0f);
        s.set_booking_rate(7.5f);
        s.set_shipping_rate(2.25f);
        s.set_commission(17.25f);
        s.set_last_activity_day(40);
        s.bytes()[70] = 0x5A;
        return s;
    }
    // Salesperson 8 (record 2) with figures whose commission a float
    // computation would not give to the last bit.
    static SalespersonRecord bob() {
        SalespersonRecord s;
        s.set_salesperson_no(8);
        s.set_first_name("BOB");
        s.set_last_name("JONES");
        s.set_bookings(9876543.0f);
        s.set_shipments(7654321.0f);
        s.set_booking_rate(1.0f);
        s.set_shipping_rate(1.0f);
        return s;
    }

    void SetUp() override {
        MaintenanceRun::SetUp();
        put_salespersons({ann(), bob()});
    }

    void put_salespersons(std::vector<SalespersonRecord> live) {
        live.insert(live.begin(), SalespersonRecord::reserved());
        put("QKSP.DAT", file_of(live));
    }
    SalespersonRecord stored(int rec) const { return record_at<SalespersonRecord>(file("QKSP.DAT"), rec); }
};

TEST_F(RateEntryRun, NewRatesAreStoredWithTheCommissionRecomputedAndNothingElseChanged) {
    const std::string before = file("QKSP.DAT");
    // 7.5 becomes 5, 2.25 becomes 3; an empty number ends.
    const test::RunResult r =
        run(open_rate_entry + "7<Enter>" + backspaces(3) + "5<Enter>" + backspaces(4) + "3<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);

    SalespersonRecord want = ann();
    want.set_booking_rate(5.0f);
    want.set_shipping_rate(3.0f);
    want.set_commission(13.0f);  // 200.00 at 5 % and 100.00 at 3 %
    const std::string after = file("QKSP.DAT");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, SalespersonRecord::size), before.substr(0, SalespersonRecord::size));
    EXPECT_EQ(after.substr(SalespersonRecord::size, SalespersonRecord::size), bytes_of(want));
    EXPECT_EQ(after.substr(2 * SalespersonRecord::size), before.substr(2 * SalespersonRecord::size));
}

TEST_F(RateEntryRun, TheCommissionIsWorkedOutInDoublePrecision) {
    // 9876543 at 7.7 % and 7654321 at 3.3 % come to 1013086.40, whose
    // nearest float is 1013086.375; rounding each product to a float on
    // the way would end at 1013086.3125.
    run(open_rate_entry + "8<Enter>" + clear_field + "7.7<Enter>" + clear_field + "3.3<Enter><Enter>");
    const SalespersonRecord s = stored(2);
    EXPECT_EQ(s.booking_rate(), 7.7f);
    EXPECT_EQ(s.shipping_rate(), 3.3f);
    EXPECT_EQ(s.commission(), 1013086.375f);
}

TEST_F(RateEntryRun, PromptsNameLineAndOfferedRatesOnTheScreen) {
    const test::RunResult r = run(open_rate_entry + "7<Enter><Enter><Enter><Enter>");
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);

    const test::Snapshot* number = r.trace.first_with(" Salesperson Number <    >");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->row(1).find("SALESPERSON COMMISSION RATE") != std::string::npos);

    const test::Snapshot* booking = r.trace.first_with(" Booking Rate (%) <");
    ASSERT_NE(booking, nullptr);
    EXPECT_EQ(booking->row(3), padded(" Salesperson Number <7   >"));
    EXPECT_EQ(booking->row(5), padded(" ANN SMITH"));
    EXPECT_EQ(booking->row(7), padded(" Booking Rate (%) <7.5 >"));
    EXPECT_EQ(booking->cursor_x, 23);  // just after the offered text
    EXPECT_EQ(booking->cursor_y, 7);

    const test::Snapshot* shipping = r.trace.first_with(" Shipping Rate (%) <");
    ASSERT_NE(shipping, nullptr);
    EXPECT_EQ(shipping->row(9), padded(" Shipping Rate (%) <2.25>"));
    EXPECT_EQ(shipping->cursor_x, 25);
    EXPECT_EQ(shipping->cursor_y, 9);

    // After the record is written the number is asked again, a line lower.
    const test::Snapshot& again = r.trace.snapshots.at(r.trace.snapshots.size() - 2);
    EXPECT_EQ(again.row(11), padded(" Salesperson Number <    >"));

    // Accepting both offered rates keeps them and still recomputes the
    // commission (the stored 17.25 was right already).
    const SalespersonRecord s = stored(1);
    EXPECT_EQ(s.booking_rate(), 7.5f);
    EXPECT_EQ(s.shipping_rate(), 2.25f);
    EXPECT_EQ(s.commission(), 17.25f);
}

struct OfferedCase {
    float stored;
    const char* offered;  // as the field shows it, padded to its width
    float kept;           // the rate after the offered text is accepted
};

TEST_F(RateEntryRun, StoredRatesAreOfferedWithFourSignificantDigitsCutToCents) {
    const OfferedCase cases[] = {
        {7.5f, "7.5 ", 7.5f},        {0.0f, "0   ", 0.0f},        {1.006f, "1.01", 1.01f},
        {0.125f, "0.13", 0.13f},     {2.345f, "2.35", 2.35f},     {99.999f, "100 ", 100.0f},
        {0.004f, "0.00", 0.0f},      {0.005f, "0.01", 0.01f},     {12.0f, "12  ", 12.0f},
    };
    std::vector<SalespersonRecord> people;
    std::string script = open_rate_entry;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SalespersonRecord s;
        s.set_salesperson_no(static_cast<std::int16_t>(20 + i));
        s.set_first_name("P");
        s.set_last_name("NAME " + std::to_string(i));
        s.set_bookings(1000.0f);
        s.set_booking_rate(cases[i].stored);
        s.set_shipping_rate(cases[i].stored);
        people.push_back(s);
        script += std::to_string(20 + i) + "<Enter><Enter><Enter>";
    }
    put_salespersons(people);
    const test::RunResult r = run(script + "<Enter>");
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);

    // One snapshot per rate question, in the order asked.
    std::vector<std::string> booking_rows, shipping_rows;
    for (const test::Snapshot& snap : r.trace.snapshots) {
        const std::string& line = snap.row(snap.cursor_y);
        if (line.starts_with(" Booking Rate (%) <")) booking_rows.push_back(line);
        if (line.starts_with(" Shipping Rate (%) <")) shipping_rows.push_back(line);
    }
    ASSERT_EQ(booking_rows.size(), std::size(cases));
    ASSERT_EQ(shipping_rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(booking_rows[i], padded(std::string(" Booking Rate (%) <") + cases[i].offered + ">"));
        EXPECT_EQ(shipping_rows[i], padded(std::string(" Shipping Rate (%) <") + cases[i].offered + ">"));
        const SalespersonRecord s = stored(static_cast<int>(i) + 1);
        EXPECT_EQ(s.booking_rate(), cases[i].kept);
        EXPECT_EQ(s.shipping_rate(), cases[i].kept);
        EXPECT_EQ(s.commission(), static_cast<float>(1000.0 * static_cast<double>(cases[i].kept) / 100.0));
    }
}

struct TypedCase {
    const char* keys;  // typed into an emptied field
    float rate;
    int beeps;
};

TEST_F(RateEntryRun, TypedRateTextsAreReadAsNumbers) {
    const TypedCase cases[] = {
        {"", 0.0f, 0},            // an emptied entry is a rate of 0
        {"0.5", 0.5f, 0},
        {"12A", 12.0f, 0},        // reading stops at the first other character
        {"nan", 0.0f, 0},         // no number at all
        {"INF", 0.0f, 0},
        {"12.55", 12.5f, 1},      // the field takes four characters
        {"1 5", 15.0f, 1},        // spaces are refused
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.keys);
        put_salespersons({ann(), bob()});
        const test::RunResult r = run(open_rate_entry + "7<Enter>" + clear_field + c.keys + "<Enter>" + clear_field +
                                      c.keys + "<Enter><Enter>");
        EXPECT_EQ(r.trace.count_events("BEEP"), 2 * c.beeps);
        const SalespersonRecord s = stored(1);
        EXPECT_EQ(s.booking_rate(), c.rate);
        EXPECT_EQ(s.shipping_rate(), c.rate);
        EXPECT_EQ(s.commission(), static_cast<float>(300.0 * static_cast<double>(c.rate) / 100.0));
    }
}

TEST_F(RateEntryRun, AnEmptyNumberEndsTheEntryAndAnUnknownOneIsAskedAgain) {
    const std::string before = file("QKSP.DAT");
    const test::RunResult r = run(open_rate_entry + "99<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(file("QKSP.DAT"), before);

    const test::Snapshot* refused = r.trace.first_with("  This is not a valid Salesperson number.");
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->contains("Booking Rate"));
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 1);

    // Back in the menu, with the commissions column open.
    const test::Snapshot& last = r.trace.last();
    EXPECT_TRUE(last.contains("4 Enter Comm. Rates"));
    EXPECT_FALSE(last.contains("SALESPERSON COMMISSION RATE"));
}

TEST_F(RateEntryRun, ARateWrittenWithAnExponentIsRefusedAndAskedAgain) {
    // "9E99" would be an infinite rate and a commission that is not a
    // number; "1E38" a rate of 1e38 %. Each is refused with the short beep
    // and the rate asked again, where 5 and 3 are typed.
    const test::RunResult r = run(open_rate_entry + "7<Enter>" + clear_field + "9E99<Enter>" + clear_field +
                                  "5<Enter>" + clear_field + "1E38<Enter>" + clear_field + "3<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 2);
    const SalespersonRecord s = stored(1);
    EXPECT_EQ(s.booking_rate(), 5.0f);
    EXPECT_EQ(s.shipping_rate(), 3.0f);
    EXPECT_EQ(s.commission(), 13.0f);
}

}  // namespace
}  // namespace qk
