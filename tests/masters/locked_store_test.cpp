// Two clerks on one data directory, their steps interleaved: what the one
// checked or read before the other wrote is checked and read again when
// it stores, under the data lock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "masters/master_access.h"
#include "masters/master_entry_screens.h"
#include "tests/masters/master_files_rig.h"

namespace qk {
namespace {

class TwoClerks : public test::MasterFilesTest {
protected:
    TwoClerks() : other_(rig_.dir().path(), "", rig_.dir() / "trace2.txt") {}

    Module& first() { return rig_.m(); }
    Module& second() { return other_.m(); }

    // A new customer's form filled in and checked: number, salesperson 7,
    // terms N.
    static void fill_new_customer(Module& m, CustomerEntry& entry, const std::string& number) {
        ASSERT_TRUE(entry.set_up(m, entry::Showing::first).show_form);
        entry.form()[customer_field::number].set_value(number);
        entry.form()[customer_field::salesperson].set_value("7");
        entry.form()[customer_field::terms].set_value("N");
        ASSERT_EQ(entry.check(m), 0);
    }

    int stored_with_number(int number) {
        const std::string cu = test::read_file(rig_.path("QKCU.DAT"));
        int found = 0;
        for (std::size_t n = 1; n < cu.size() / CustomerRecord::size; ++n)
            found += test::record_in<CustomerRecord>(cu, static_cast<std::int32_t>(n)).customer_no() == number;
        return found;
    }

    test::ModuleRun other_;
};

TEST_F(TwoClerks, ANumberTheOtherClerkStoredSinceTheCheckIsRefused) {
    CustomerEntry mine(first(), true), theirs(second(), true);
    fill_new_customer(first(), mine, "20");
    fill_new_customer(second(), theirs, "20");
    EXPECT_EQ(theirs.store(second(), 0).next, entry::Next::next_record);
    // The number was free when this clerk's form was checked; it is not now.
    EXPECT_EQ(mine.store(first(), 0).next, entry::Next::show_again);
    EXPECT_EQ(mine.form()[customer_field::number].error_mark, 1);
    EXPECT_EQ(stored_with_number(20), 1);
}

TEST_F(TwoClerks, AChangeKeepsWhatTheOtherClerkWroteToTheRecordMeanwhile) {
    // This clerk changes salesperson 7's name while an order of the other
    // clerk's books 250.00 to the same salesperson.
    SalespersonEntry mine(false);
    Module& m = first();
    SalespersonRecord before;
    read_master_record(m, 1, before);
    // The change screen's record as chosen, and the form with a new name.
    test::ModuleRun chooser(rig_.dir().path(), "7<Enter>", rig_.dir() / "trace3.txt");
    ASSERT_TRUE(mine.set_up(chooser.m(), entry::Showing::first).show_form);
    mine.form()[2].set_value("NEWNAME");
    ASSERT_EQ(mine.check(chooser.m()), 0);

    SalespersonRecord booked = before;
    booked.set_bookings(250.0f);
    ASSERT_EQ(write_master_record(second(), 1, booked), 1);

    EXPECT_EQ(mine.store(chooser.m(), 0).next, entry::Next::next_record);
    SalespersonRecord after;
    read_master_record(m, 1, after);
    EXPECT_EQ(after.first_name(), "NEWNAME");
    EXPECT_EQ(after.bookings(), 250.0f);
}

TEST_F(TwoClerks, AChangeToARecordTheOtherClerkDeletedIsNotWritten) {
    test::ModuleRun chooser(rig_.dir().path(), "7<Enter> ", rig_.dir() / "trace3.txt");
    SalespersonEntry mine(false);
    ASSERT_TRUE(mine.set_up(chooser.m(), entry::Showing::first).show_form);
    mine.form()[2].set_value("NEWNAME");
    ASSERT_EQ(mine.check(chooser.m()), 0);

    SalespersonRecord gone;
    read_master_record(second(), 1, gone);
    gone.set_salesperson_no(0);
    ASSERT_EQ(write_master_record(second(), 1, gone), 1);

    EXPECT_EQ(mine.store(chooser.m(), 0).next, entry::Next::next_record);
    SalespersonRecord after;
    read_master_record(first(), 1, after);
    EXPECT_EQ(after.salesperson_no(), 0);
    EXPECT_NE(after.first_name(), "NEWNAME");
    chooser.console().finish(0);
    EXPECT_NE(chooser.trace().first_with("RECORD DELETED BY ANOTHER USER - NOT SAVED"), nullptr);
}

}  // namespace
}  // namespace qk
