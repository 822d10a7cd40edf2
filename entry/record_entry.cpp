/*
 * Drives one entry through a loop of set-up, form, check and store, leaving every decision about
 * the record to the EntryScreen. set_up runs before each showing and can end the entry before a
 * form appears. After F1 the number from check goes straight to store, whose answer picks the next
 * showing. Esc returns at once, so neither check nor store sees what was typed.
 */
#include "entry/record_entry.h"

#include <cstdio>

namespace qk::entry {

void EntryScreen::field_left(Module&, int, std::string_view) {}

std::int16_t enter_record(Module& m, EntryScreen& screen) {
    const FieldLeftHook field_left = [&m, &screen](int field, std::string_view text) {
        screen.field_left(m, field, text);
    };
    Showing showing = Showing::first;
    int error_shown = 0;
    for (;;) {
        const SetUp s = screen.set_up(m, showing);
        if (!s.show_form) return s.result;
        const FormExit exit = edit_form_pages(m.display, screen.lowest(), screen.limit(), screen.title(),
                                              screen.table(), error_shown, field_left);
        if (exit == FormExit::escape) return 1;
        const int check = screen.check(m);
        const AfterCheck after = screen.store(m, check);
        switch (after.next) {
        case Next::finish: return after.result;
        case Next::next_record:
            showing = Showing::next_record;
            error_shown = 0;
            break;
        case Next::show_again:
            showing = Showing::again;
            // error_shown must be nonzero for the box to appear, so a store that asks for another
            // showing after check gave 0 still gets it.
            error_shown = check == 0 ? 1 : check;
            break;
        case Next::show_as_typed:
            showing = Showing::again;
            error_shown = 0;
            break;
        }
    }
}

std::string numbered_title(std::string_view heading, int number) {
    char buffer[96];
    // A string_view need not end in a NUL, so its length is passed along; a title over 95
    // characters is cut.
    std::snprintf(buffer, sizeof buffer, "%.*s %d", static_cast<int>(heading.size()), heading.data(), number);
    return buffer;
}

std::string coded_title(std::string_view heading, std::string_view code) {
    std::string title(heading);
    title += "  ";
    title += code;
    return title;
}

}  // namespace qk::entry
