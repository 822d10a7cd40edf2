// The module's own chain walks (LinkedList, through RecordFile) over an
// order line file and an owner made of the fuzzer's bytes.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/file.h"
#include "platform/record_file.h"
#include "records/sales_order.h"

namespace {

// One scratch file for the whole run, rewritten for every input and
// removed at the end.
struct Scratch {
    std::string path = "/tmp/qk-fuzz-chain-" + std::to_string(::getpid()) + ".DAT";
    ~Scratch() { std::remove(path.c_str()); }
};
const std::string& scratch() {
    static const Scratch file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    fuzz::FuzzInput input(data, size);
    const auto owner_bytes = input.part();
    SalesOrderHeader order;
    ItemRecord item;
    std::copy_n(owner_bytes.begin(), std::min(owner_bytes.size(), order.bytes().size()), order.bytes().begin());
    std::copy_n(owner_bytes.begin(), std::min(owner_bytes.size(), item.bytes().size()), item.bytes().begin());
    const auto lines = input.part();
    {
        auto file = File::open(scratch(), File::Mode::create);
        if (!file || !file->write_at(0, lines)) return 0;
    }
    auto file = RecordFile<SalesOrderLine>::open(scratch(), File::Mode::read);
    if (!file) return 0;
    std::size_t visited = 0;
    order_line_chain.walk(*file, order, [&](std::int16_t, const SalesOrderLine&) { ++visited; });
    item_line_chain.walk(*file, item, [&](std::int16_t, const SalesOrderLine&) { ++visited; });
    for (const auto& [rec, line] : file->scan(0)) visited += line.is_free() ? 0 : 1;
    return visited > 70000 ? 1 : 0;
}
