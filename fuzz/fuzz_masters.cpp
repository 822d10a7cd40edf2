// The master files and the item files made of the fuzzer's bytes, read
// through the module's access layer: every search mode of find_master,
// the sorted master tables, record reads and the reads of a linked master
// (a link checked before it is followed); the item search tree (lookup_item
// and the tree search on the nodes read whole, which must agree), the
// sorted index QKIDX1.DAT, an item's volume discount table and the
// receiving locations.
#include <cstdlib>
#include <string_view>

#include "frame/item_file.h"
#include "frame/item_sort_index.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_module.h"
#include "masters/master_access.h"
#include "masters/volume_discount_store.h"
#include "orders/linked_records.h"
#include "orders/receiving_location.h"
#include "records/item_index.h"
#include "records/receiving_location.h"
#include "records/volume_discount.h"
#include "shipping/invoice_references.h"

namespace {

using namespace qk;

template <typename R>
void read_master_file(Module& m, std::string_view key, std::int16_t rec) {
    for (const MasterSearch mode :
         {MasterSearch::tax_code, MasterSearch::terms_code, MasterSearch::customer_no, MasterSearch::salesperson_no,
          MasterSearch::account_no, MasterSearch::customer_tax_rec, MasterSearch::customer_terms_rec,
          MasterSearch::invoice_terms_rec})
        (void)find_master<R>(m, mode, key, master_key_number(key) ? master_key_number(key) : rec);
    if constexpr (!std::is_same_v<R, InvoiceHeader>) {
        const MasterTable<R> table = load_master_table<R>(m);
        for (const R& record : table) (void)record.is_free();
    }
    R current;
    (void)read_master_record(m, rec, current);
    fuzz::step([&] {
        OpenFiles files(m);
        (void)read_linked_master<R>(files, rec);
    });
}

void read_item_files(Module& m, std::string_view key, std::int16_t rec) {
    const auto found = lookup_item(m, key);
    auto tree = RecordFile<ItemTreeNode>::open(m.folder().file(ItemTreeNode::file_name), File::Mode::read);
    if (tree) {
        // The search on the file and on its nodes read whole go the same way.
        const auto nodes = tree->read_all();
        if (find_item(*tree, key) != find_item(std::span(nodes), key)) std::abort();
    }
    ItemSortReader sorted(m);
    while (sorted.next()) {
    }
    ItemRecord item;
    (void)item_record_io(m, ItemIo::read, rec, item);
    if (found) item = found->record;
    VolumeDiscountRecord table;
    (void)table_link(m, item, table);
    (void)find_receiving_location(m, rec);
    fuzz::step([&] {
        OpenFiles files(m);
        (void)read_linked_item(files, rec);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder("masters");
    fuzz::FuzzInput input(data, size);
    const auto key_bytes = input.part();
    const std::string_view key(reinterpret_cast<const char*>(key_bytes.data()), key_bytes.size());
    const auto rec_bytes = input.part();
    const std::int16_t rec = rec_bytes.size() >= 2 ? static_cast<std::int16_t>(rec_bytes[0] | rec_bytes[1] << 8) : 1;
    for (const char* name : {SalesTaxRecord::file_name, TermsRecord::file_name, CustomerRecord::file_name,
                             SalespersonRecord::file_name, MarketingAccountRecord::file_name, InvoiceHeader::file_name,
                             ItemRecord::file_name, ItemTreeNode::file_name, ItemSortEntry::file_name,
                             VolumeDiscountRecord::file_name, ReceivingLocationRecord::file_name})
        folder.write(name, input.part());

    fuzz::ModuleRun run(folder.path());
    Module& m = run.m();
    fuzz::step([&] { read_master_file<SalesTaxRecord>(m, key, rec); });
    fuzz::step([&] { read_master_file<TermsRecord>(m, key, rec); });
    fuzz::step([&] { read_master_file<CustomerRecord>(m, key, rec); });
    fuzz::step([&] { read_master_file<SalespersonRecord>(m, key, rec); });
    fuzz::step([&] { read_master_file<MarketingAccountRecord>(m, key, rec); });
    fuzz::step([&] { read_master_file<InvoiceHeader>(m, key, rec); });
    fuzz::step([&] { (void)find_master_record(m, MasterSearch::customer_no, key, rec); });
    fuzz::step([&] { (void)invoice_refers_to_terms(m, rec); });
    fuzz::step([&] { read_item_files(m, key, rec); });
    return 0;
}
