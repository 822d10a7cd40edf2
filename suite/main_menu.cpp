/*
 * Draws a full-screen menu and waits for a key, either handing the process over to the marketing
 * module or quitting. Each pass of the loop redraws the whole screen, so a message set after a
 * failed start appears on the next pass. The company name is read from the configuration in the
 * current directory, so the program has to be run there to show it.
 */
#include "suite/main_menu.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "suite/config_files.h"

namespace qk::suite {

namespace {

struct Colours {
    std::uint8_t normal;
    std::uint8_t title;
    std::uint8_t frame;
    std::uint8_t key;
};

// Without colour, frame and normal text share 0x07, and just the title and the keys stand out.
Colours colours_for(bool color) {
    if (color) return {0x17, 0x70, 0x1B, 0x1E};
    return {0x07, 0x70, 0x07, 0x0F};
}

void put_at(Screen& s, int x, int y, std::uint8_t attribute, std::string_view text) {
    s.go_to(x, y);
    s.set_attribute(attribute);
    s.put_text(text);
}

// A configuration that cannot be read gives an empty name, so the menu still comes up and can be
// used.
std::string company_name() {
    try {
        return read_config(".").company_name();
    } catch (const std::exception&) {
        return "";
    }
}

void draw(Console& console, const Clock& clock, const std::string& message) {
    Screen& s = console.screen();
    Colours c = colours_for(console.is_color());
    s.set_cursor_shape(Screen::CursorShape::hidden);
    s.set_attribute(c.normal);
    s.clear_screen();

    CalendarDate d = clock.today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
    std::string title = " SUITE MAIN MENU";
    std::string company = company_name();
    // The 10 stands for the two spaces and the eight characters of the date. With the 16-character
    // title and a 17-character company name, 37 spaces of padding fill the line to exactly 80.
    std::string line = title + std::string(80 - title.size() - company.size() - 10, ' ') + company +
                       std::string(2, ' ') + date;
    put_at(s, 1, 1, c.title, line.substr(0, 80));

    // A double frame around the two choices.
    const int x = 25, y = 8, width = 30;
    std::string top = "\xC9" + std::string(width, '\xCD') + "\xBB";
    std::string bottom = "\xC8" + std::string(width, '\xCD') + "\xBC";
    put_at(s, x, y, c.frame, top);
    for (int row = 1; row <= 5; ++row) {
        put_at(s, x, y + row, c.frame, "\xBA");
        put_at(s, x + 1, y + row, c.normal, std::string(width, ' '));
        put_at(s, x + width + 1, y + row, c.frame, "\xBA");
    }
    put_at(s, x, y + 6, c.frame, bottom);
    put_at(s, x + 4, y + 2, c.key, "1");
    put_at(s, x + 7, y + 2, c.normal, "Marketing module");
    put_at(s, x + 4, y + 4, c.key, "Q");
    put_at(s, x + 7, y + 4, c.normal, "Quit");
    if (!message.empty()) put_at(s, (80 - static_cast<int>(message.size())) / 2 + 1, 18, c.normal, message);
    put_at(s, 21, 25, c.normal, "Press 1 to start the module, Q to quit");
}

}  // namespace

int run_main_menu(const std::string& module_program, const StartOptions& start) {
    auto console = open_console("QK.EXE", start.console);
    const Clock clock(start.today);
    // std::exit does not unwind this function's locals, so the console is finished by hand first.
    console->on_break([&] {
        console->finish(0);
        std::exit(0);
    });
    std::string message;
    for (;;) {
        draw(*console, clock, message);
        int k = console->read_key();
        // std::toupper is defined just for unsigned char values and EOF, so key codes from 256 up
        // must not reach it.
        if (k < 256) k = std::toupper(k);
        if (k == '1' || k == 'M' || k == key::enter) {
            // The module takes this program's place, as it does when it
            // hands control back here.
            replace_process(*console, module_program, {"1", "0", "QK"});
            // Reached when replace_process comes back, which means that the module did not take
            // over.
            message = "Cannot find " + module_program + " to run.";
            // The fixed words take 20 characters, so a program path longer than 58 gives way to
            // the shorter text. At 78 characters draw still centres the message, from column 2.
            if (message.size() > 78) message = "Cannot find the marketing module to run.";
            console->beep(200, 200);
        } else if (k == 'Q' || k == key::escape || k == key::ctrl_end) {
            // draw hid the cursor and set its own colours, so both are put back before the console
            // is finished.
            Screen& s = console->screen();
            s.set_attribute(0x07);
            s.clear_screen();
            s.set_cursor_shape(Screen::CursorShape::normal);
            console->finish(0);
            return 0;
        }
    }
}

}  // namespace qk::suite
