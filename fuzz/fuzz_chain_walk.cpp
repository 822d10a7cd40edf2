// The module's own chain walks (LinkedList, through RecordFile) over an
// order line file and an owner made of the fuzzer's bytes. (The walks of
// the other chains, through the operations that use them, are in
// fuzz_orders and fuzz_shipment.)
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "platform/record_file.h"
#include "records/sales_order.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    fuzz::FuzzInput input(data, size);
    const auto owner_bytes = input.part();
    SalesOrderHeader order;
    ItemRecord item;
    std::copy_n(owner_bytes.begin(), std::min(owner_bytes.size(), order.bytes().size()), order.bytes().begin());
    std::copy_n(owner_bytes.begin(), std::min(owner_bytes.size(), item.bytes().size()), item.bytes().begin());
    static const fuzz::ScratchFolder folder("chain-walk");
    folder.write(SalesOrderLine::file_name, input.part());
    auto file = RecordFile<SalesOrderLine>::open(folder.file(SalesOrderLine::file_name), File::Mode::read);
    if (!file) return 0;
    std::size_t visited = 0;
    order_line_chain.walk(*file, order, [&](std::int16_t, const SalesOrderLine&) { ++visited; });
    item_line_chain.walk(*file, item, [&](std::int16_t, const SalesOrderLine&) { ++visited; });
    for (const auto& [rec, line] : file->scan(0)) visited += line.is_free() ? 0 : 1;
    return visited > 70000 ? 1 : 0;
}
