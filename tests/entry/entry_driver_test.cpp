// The record entry driver over an entry of the test's own: the order of its
// steps, the showings it asks for, Esc, and the field-left calls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/field_tables.h"
#include "entry/record_entry.h"
#include "tests/frame/item_test_rig.h"

namespace qk::entry {
namespace {

using test::ModuleRig;

// A form of three text fields whose set-ups and stores answer from lists,
// logging every step.
class ScriptedEntry : public EntryScreen {
public:
    ScriptedEntry(std::vector<SetUp> set_ups, std::vector<int> checks, std::vector<AfterCheck> stores)
        : set_ups_(std::move(set_ups)), checks_(std::move(checks)), stores_(std::move(stores)) {
        title_ = "SCRIPTED ENTRY";
        // Fields count from 1 and the limit is exclusive, so " One" and " Two" are offered.
        lowest_ = 1;
        limit_ = 3;  // field 3 is not offered
    }

    // Showings go into a list of their own; log holds only checks, stores and fields left.
    SetUp set_up(Module&, Showing showing) override {
        showings.push_back(showing);
        return next(set_ups_);
    }
    // The driver edits form_ itself, which is why text typed in one showing is still there in the
    // next.
    std::span<FieldDescriptor> table() override { return form_; }
    int check(Module&) override {
        log.push_back("check " + std::string(form_[1].value_text()));
        return next(checks_);
    }
    // Logging the number shows that the result of check() is handed on unchanged, whatever its
    // value.
    AfterCheck store(Module&, int check) override {
        log.push_back("store " + std::to_string(check));
        return next(stores_);
    }
    void field_left(Module&, int field, std::string_view text) override {
        log.push_back("left " + std::to_string(field) + " " + std::string(text));
    }

    std::vector<Showing> showings;
    std::vector<std::string> log;

private:
    template <typename T>
    static T next(std::vector<T>& answers) {
        EXPECT_FALSE(answers.empty()) << "a step more than scripted";
        // front() on an empty list is undefined, so a step too many is reported as a failure and
        // then answered with a default value.
        if (answers.empty()) return T{};
        T answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<SetUp> set_ups_;
    std::vector<int> checks_;
    std::vector<AfterCheck> stores_;
    FormTable<3> form_ = build_form<3>({{" One", 5, FieldType::text},
                                        {" Two", 5, FieldType::text},
                                        {" Three", 5, FieldType::text}});
};

// Three set-ups, two checks: A is rejected and the form comes back. Right steps past the A, so B
// makes it "AB". That is stored, and the third set-up ends the entry with 5.
TEST(RecordEntryDriver, ARejectedFormIsShownAgainAndAStoredOneStartsTheNextRecord) {
    ModuleRig rig("A<F1><Right>B<F1>");
    ScriptedEntry e({show_form, show_form, finish(5)}, {1, 0},
                    {AfterCheck{Next::show_again}, AfterCheck{Next::next_record}});
    EXPECT_EQ(enter_record(rig.m(), e), 5);
    EXPECT_EQ(e.showings, (std::vector<Showing>{Showing::first, Showing::again, Showing::next_record}));
    // The form shown again keeps the text typed.
    EXPECT_EQ(e.log, (std::vector<std::string>{"check A", "store 1", "check AB", "store 0"}));
    EXPECT_TRUE(rig.was_shown("SCRIPTED ENTRY"));
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
    EXPECT_FALSE(rig.was_shown(" Three"));
}

// The box follows from the store asking for the form again, not from the check, which answers 0
// here.
TEST(RecordEntryDriver, AnAcceptedCheckThatIsShownAgainStillShowsTheErrorBox) {
    ModuleRig rig("<F1><Esc>");
    ScriptedEntry e({show_form, show_form}, {0}, {AfterCheck{Next::show_again}});
    EXPECT_EQ(enter_record(rig.m(), e), 1);
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
}

// The lists of checks and stores are empty, so asking for either would fail the test as well.
TEST(RecordEntryDriver, EscEndsWithOneWithoutACheck) {
    ModuleRig rig("A<Esc>");
    ScriptedEntry e({show_form}, {}, {});
    EXPECT_EQ(enter_record(rig.m(), e), 1);
    EXPECT_TRUE(e.log.empty());
    EXPECT_FALSE(rig.was_shown("DATA INPUT ERROR"));
}

TEST(RecordEntryDriver, ASetUpThatFinishesShowsNoForm) {
    ModuleRig rig;
    ScriptedEntry e({finish(0)}, {}, {});
    EXPECT_EQ(enter_record(rig.m(), e), 0);
    EXPECT_FALSE(rig.was_shown("SCRIPTED ENTRY"));
}

// The 7 given with Next::finish is what the caller gets; the -1 of the check only reaches the
// store.
TEST(RecordEntryDriver, AStoreThatFinishesEndsWithItsResult) {
    ModuleRig rig("<F1>");
    ScriptedEntry e({show_form}, {-1}, {AfterCheck{Next::finish, 7}});
    EXPECT_EQ(enter_record(rig.m(), e), 7);
    EXPECT_EQ(e.log, (std::vector<std::string>{"check ", "store -1"}));
}

// X and Enter log "left 1 X". Y goes into field 2, which Up leaves silently, as Down does field 1.
// The second Enter is pressed in field 2, the last one offered, so no "left 2 Y" appears before F1
// checks the form.
TEST(RecordEntryDriver, EnterTellsTheEntryWhichFieldWasLeft) {
    // Down leaves field 1 without a call; Enter from the last offered field
    // only beeps.
    ModuleRig rig("X<Enter>Y<Up><Down><Enter><F1>");
    ScriptedEntry e({show_form}, {-1}, {AfterCheck{Next::finish, 0}});
    EXPECT_EQ(enter_record(rig.m(), e), 0);
    EXPECT_EQ(e.log, (std::vector<std::string>{"left 1 X", "check X", "store -1"}));
}

// A number follows the title after one space, a code after two.
TEST(EntryTitles, NumberedAndCodedTitles) {
    EXPECT_EQ(numbered_title("CHANGE CUSTOMER NUMBER", 15), "CHANGE CUSTOMER NUMBER 15");
    EXPECT_EQ(coded_title("CHANGE TERMS CODE", "N"), "CHANGE TERMS CODE  N");
}

}  // namespace
}  // namespace qk::entry
