// The colour file reader (the module's QKMKT.CLR and the colour program's
// files, both read by ui::load_color_file) on any bytes; what it read,
// written out again as the colour program writes it, must read back the
// same.
#include <cstdlib>
#include <span>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_module.h"
#include "huepick/colour_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    static const fuzz::ScratchFolder folder("colour");
    folder.write("TEST.CLR", std::span(data, size));
    fuzz::ModuleRun run(folder.path());
    ui::Display& d = run.m().display;
    int error = 0;
    if (!huepick::read_colour_file(d, "TEST.CLR", error)) return 0;
    const ui::ColorSet read = d.colors;
    if (!huepick::write_colour_file(read, folder.file("AGAIN.CLR"), error)) std::abort();
    d.colors = ui::ColorSet{};
    if (!huepick::read_colour_file(d, "AGAIN.CLR", error) || !(d.colors == read)) std::abort();
    return 0;
}
