// The print filter's ESC/P interpreter on any byte stream, pages counted
// and dropped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "printing/escp_interpreter.h"

namespace {

struct FixedWidths : qk::printing::ProportionalWidths {
    // Widths run from 30 to 36, plus 2 when emphasized: code 65 gives 32, or 34 emphasized.
    int width(std::uint8_t code, bool emphasized) const override { return 30 + code % 7 + (emphasized ? 2 : 0); }
};
struct Pages : qk::printing::PageSink {
    void page(qk::printing::Page&) override { ++count; }
    int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared before the interpreter that is given them, so widths and pages are destroyed after
    // it.
    FixedWidths widths;
    Pages pages;
    qk::printing::EscpInterpreter interpreter(widths, pages);
    // The explicit size keeps zero bytes in the stream instead of ending it at the first one.
    interpreter.feed(std::string_view(reinterpret_cast<const char*>(data), size));
    interpreter.finish();
    (void)interpreter.skipped().summary();
    return 0;
}
