#pragma once

// The selection form of a report: seven limits that the report itself
// checks. The form starts empty at every entry; what the user typed stays in
// it afterwards for the report to read.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "entry/field_tables.h"
#include "entry/record_entry.h"

namespace qk::entry {

inline constexpr int selection_field_count = 7;
using SelectionForm = FormTable<selection_field_count>;

// The report's check of its form on F1: 0 accepted, 1 every field empty,
// 2 rejected (the form is shown again with the check's marks).
using SelectionCheck = std::function<int(Module&, SelectionForm&)>;

class SelectionEntry : public EntryScreen {
public:
    // A report without its check shows nothing: the entry ends at once
    // with 0.
    SelectionEntry(std::string heading, SelectionForm form, SelectionCheck check);

    SetUp set_up(Module& m, Showing showing) override;
    std::span<FieldDescriptor> table() override { return form_; }
    int check(Module& m) override;
    AfterCheck store(Module& m, int check) override;

    SelectionForm& form() { return form_; }

private:
    std::string heading_;
    SelectionForm form_;
    SelectionCheck check_;
};

}  // namespace qk::entry
