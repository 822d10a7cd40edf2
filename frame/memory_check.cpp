/*
 * Takes working memory from the module's budget, stops the run on a shortage, and in development
 * mode looks for memory and files still held at the end. Allocations pass through
 * check_allocation, which compares the budget's start value with what is free now. The file check
 * needs record_open_files to have run at start-up, because it compares a fresh descriptor with the
 * number noted then.
 */
#include "frame/memory_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "frame/data_lock_section.h"
#include "platform/file.h"
#include "records/item.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// The descriptor a file opened now gets: the lowest one not in use.
int lowest_free_descriptor() {
    // POSIX open returns the lowest unused number, so opening and closing at once reveals it
    // without keeping it. A failed open gives a negative value, which check_memory_and_files
    // replaces by 3.
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd;
}

void put_formatted(ui::Display& d, const char* format, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    ui::put_text(d, text);
}

}  // namespace

// A failed block comes back to the caller only when size is 0, since check_allocation leaves the
// module on any other failure.
MemoryBudget::Allocation allocate_working(Module& m, const std::string& name, std::uint32_t size) {
    MemoryBudget::Allocation block = m.memory.allocate(name, size);
    check_allocation(m, block, name, size, m.memory_report);
    return block;
}

void check_allocation(Module& m, const MemoryBudget::Allocation& block, const std::string& name, std::uint32_t size,
                      bool report) {
    ui::Display& d = m.display;
    const std::uint32_t start = m.memory.start_value();
    // After a successful allocation this already includes the new block.
    const std::uint32_t used = start - m.memory.free_now();
    if (!block.ok() && size != 0) {
        // With a start value of 1000, 100 free and a request for 200, used is 900, required 1100
        // and the shortage shown 100.
        const std::uint32_t required = used + size;
        // Name and figures are captured by value, so the notice stays valid even if it is drawn
        // after this call has unwound; the display belongs to the Module.
        leave_with_notice(m, [&d, name, required, start] {
            ui::title_line(d, false, "MEMORY CHECK");
            ui::set_text_color(d, d.text_color(ui::main_text));
            put_formatted(d, "\n Not enough memory for \"%s\" array, cannot continue.", name.c_str());
            put_formatted(d, "\n\n\r Memory required is  %6lu", static_cast<unsigned long>(required));
            put_formatted(d, "\n\r Memory available is %6lu", static_cast<unsigned long>(start));
            put_formatted(d, "\n\r Memory short is     %6lu", static_cast<unsigned long>(required - start));
            ui::press_any_key(d, false);
        });
    }
    // The limit itself does not warn: of 1000, 800 used is silent and 850 shows 85 percent. The
    // figure covers all memory in use, not just the named block, and the test for 0 protects the
    // division.
    if (report && start != 0 && used > 0.8 * start) {
        ui::title_line(d, false, "MEMORY CHECK");
        ui::set_text_color(d, d.text_color(ui::main_text));
        put_formatted(d, "\n\n Memory required for %s is %2.0f Percent of available memory.", name.c_str(),
                      static_cast<double>(used) / start * 100);
        ui::press_any_key(d, false);
    }
}

void show_free_memory(Module& m) {
    char text[40];
    std::snprintf(text, sizeof text, "Free memory is %lu", static_cast<unsigned long>(m.memory.start_value()));
    ui::show_message(m.display, true, "AVAILABLE MEMORY", text);
}

void record_open_files(Module& m) { m.first_free_descriptor = lowest_free_descriptor(); }

void check_memory_and_files(Module& m, bool always) {
    ui::Display& d = m.display;
    const std::uint32_t start = m.memory.start_value();
    const std::uint32_t now = m.memory.free_now();
    if (always || now != start) {
        ui::title_line(d, false, "");
        put_formatted(d, "\n\n\r Memory Start is %lu", static_cast<unsigned long>(start));
        put_formatted(d, "\n\n\r Memory End   is %lu", static_cast<unsigned long>(now));
        ui::press_any_key(d, false);
    }
    // Without the item file in the current folder there is no probe, and the descriptor check is
    // skipped.
    auto probe = File::open(m.folder().file(ItemRecord::file_name), File::Mode::read);
    if (!probe) return;
    // Standard input, output and error (and whatever the console held at
    // start-up) are the only descriptors that may be open here.
    const int expected = m.first_free_descriptor >= 0 ? m.first_free_descriptor : 3;
    // If 3 was free at start-up and one file still occupies it, the probe gets 4 and the message
    // appears.
    if (probe->descriptor() != expected) {
        ui::title_line(d, false, "");
        ui::put_text(d, "\n\n\r File left open.");
        ui::press_any_key(d, false);
    }
}

}  // namespace qk
