#pragma once

// The record entry driver: shows the form of an entry with the form engine
// page by page, hands the typed texts to the entry's check on F1, shows the
// form again with the rejected fields marked, and lets the entry store its
// record once the check passes. It knows no kind of record: each kind is an
// EntryScreen of the folder that owns the record, holding the record and
// the form it edits.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "entry/form_engine.h"
#include "frame/module.h"

namespace qk::entry {

// Which showing of the form a set-up prepares.
enum class Showing {
    first,        // the first of this run of the driver
    next_record,  // after a record was stored
    again,        // after a rejected check: the form as typed, with its marks
};

// What a set-up decided: go on to the form, or end the entry with a result.
struct SetUp {
    bool show_form = true;
    std::int16_t result = 0;
};
inline constexpr SetUp show_form{};
constexpr SetUp finish(std::int16_t result) { return {false, result}; }

// What the driver does after a check: go on with the next record, show the
// form again with its marks and the error box, show it again as typed
// without them (the record could not be stored just now, and the user has
// been told why: F1 tries again), or end the entry with a result.
enum class Next { next_record, show_again, show_as_typed, finish };
struct AfterCheck {
    Next next;
    std::int16_t result = 0;
};

// One kind of record entry.
class EntryScreen {
public:
    virtual ~EntryScreen() = default;

    // Prepares a showing: on a fresh one (first or next_record) chooses or
    // starts the record and fills the form from it. Sets the title and the
    // fields offered, or ends the entry.
    virtual SetUp set_up(Module& m, Showing showing) = 0;
    // The form's field table, element 0 included.
    virtual std::span<FieldDescriptor> table() = 0;
    // F1: converts and checks the typed texts into the record. The number
    // is the kind's own; store() reads it.
    virtual int check(Module& m) = 0;
    // After the check: stores what passed and says what comes next.
    virtual AfterCheck store(Module& m, int check) = 0;
    // The user left a field with Enter for the next one on the page. It may
    // fill other fields (and write them on the screen) but must leave the
    // cursor and colour where it found them.
    virtual void field_left(Module& m, int field, std::string_view text);

    const std::string& title() const { return title_; }
    // The fields offered: lowest .. limit-1.
    int lowest() const { return lowest_; }
    int limit() const { return limit_; }

protected:
    std::string title_;
    int lowest_ = 1;
    int limit_ = 1;
};

// Runs the entry until its set-up or store ends it, and returns that
// result; 1 when a form was left with Esc.
std::int16_t enter_record(Module& m, EntryScreen& screen);

// The titles of the entries: "HEADING NUMBER" and "HEADING  CODE".
std::string numbered_title(std::string_view heading, int number);
std::string coded_title(std::string_view heading, std::string_view code);

}  // namespace qk::entry
