// A step of the build, not a program of the system: writes the colour file
// of the colour set every program starts with (QKMKT.CLR), which the
// package installs among its shared files and qksuite new copies into a new
// installation's module directory.

#include <cstdio>
#include <cstring>

#include "huepick/colour_file.h"
#include "ui/display.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qk_default_colours FILE\n");
        return 2;
    }
    int error = 0;
    if (qk::huepick::write_colour_file(qk::ui::ColorSet{}, argv[1], error)) return 0;
    std::fprintf(stderr, "qk_default_colours: %s: %s\n", argv[1], std::strerror(error));
    return 1;
}
