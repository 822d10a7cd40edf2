/*
 * Fits a report's selection form into the record entry driver, with the report's own function as
 * the check and no record to store.
 */
#include "entry/selection_entry.h"

#include <utility>

#include "ui/screen_layer.h"

namespace qk::entry {

SelectionEntry::SelectionEntry(std::string heading, SelectionForm form, SelectionCheck check)
    : heading_(std::move(heading)), form_(form), check_(std::move(check)) {
    limit_ = selection_field_count + 1;
}

SetUp SelectionEntry::set_up(Module& m, Showing showing) {
    // Must come first: calling an empty std::function in check would throw.
    if (!check_) return finish(0);
    // Returning before the clearing below keeps the typed limits and the marks just set by the
    // check.
    if (showing == Showing::again) return show_form;
    title_ = heading_;
    ui::title_line(m.display, false, title_);
    clear_values(form_, 0, selection_field_count);
    clear_error_marks(form_, selection_field_count);
    return show_form;
}

int SelectionEntry::check(Module& m) { return check_(m, form_); }

AfterCheck SelectionEntry::store(Module&, int check) {
    // 0 and 1 both end the entry and become its result; 2 shows the form again.
    if (check < 2) return {Next::finish, static_cast<std::int16_t>(check)};
    return {Next::show_again};
}

}  // namespace qk::entry
