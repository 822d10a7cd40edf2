#pragma once

// The files of one data directory as `qksuite check` reads them: each file
// read whole, once, into memory (the item file into the table of what the
// rules read of each item), so that every rule and every chain walk works
// on the same picture of the data.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "records/allocation.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/invoice.h"
#include "records/item.h"
#include "records/item_class.h"
#include "records/item_index.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/volume_discount.h"
#include "records/work_order.h"
#include "suite/check_item_facts.h"

namespace qk::suite {

// A file of the data directory as one listing of it found it: its name
// there, its host path, its size and whether it is a regular file.
struct ListedFile {
    std::string name;
    std::string path;
    std::uint64_t bytes = 0;
    bool regular = false;
};

// One file: its host path, whether it is there, its size and its whole
// records (a partial last record is left out).
template <typename R>
struct Loaded {
    std::string name;
    std::string path;
    bool present = false;
    std::uint64_t bytes = 0;
    // The records where they lie in the bytes read from the file: the check
    // reads every file with one read into one buffer for all of them and
    // makes no copy of any record (a record is its bytes only, see
    // RecordFile).
    std::span<const R> records;

    std::int32_t count() const { return static_cast<std::int32_t>(records.size()); }
    bool in_range(std::int32_t n) const { return n >= 1 && n < count(); }

    // Takes the `count` records at byte `offset` of the buffer as the
    // file's records.
    void hold(std::shared_ptr<const std::byte[]> buffer, std::size_t offset, std::size_t count) {
        buffer_ = std::move(buffer);
        records = {std::launder(reinterpret_cast<const R*>(buffer_.get() + offset)), count};
    }
    // Takes a copy of records made in memory (the fuzzer's).
    void hold(std::span<const R> copy) {
        std::shared_ptr<std::byte[]> buffer(new std::byte[copy.size_bytes()]);
        if (!copy.empty()) std::memcpy(buffer.get(), copy.data(), copy.size_bytes());
        hold(std::move(buffer), 0, copy.size());
    }

private:
    std::shared_ptr<const std::byte[]> buffer_;
};

// Called with the file's name and record count before a large file is read.
using Progress = std::function<void(const std::string& file, std::int64_t records)>;

struct CheckData {
    std::string data_dir;
    // Every entry of the data directory, listed once.
    std::vector<ListedFile> listing;
    Loaded<SalesOrderHeader> orders;
    Loaded<SalesOrderLine> lines;
    Loaded<FreeRecordEntry> line_free_list;
    Loaded<NonInventoryRecord> nonstock;
    // QKITEM.DAT: its name, path and size; its records are read into
    // item_table, not kept (records is empty, but for the fuzzer's).
    Loaded<ItemRecord> items;
    ItemTable item_table;
    Loaded<ItemTreeNode> tree;
    Loaded<ItemSortEntry> sort_index;
    Loaded<StructureLinkRecord> structure;
    Loaded<FreeRecordEntry> structure_free_list;
    Loaded<WorkOrderRecord> work_orders;
    Loaded<AllocationRecord> allocations;
    Loaded<FreeRecordEntry> allocation_free_list;
    Loaded<InvoiceHeader> invoices;
    Loaded<InvoiceLine> invoice_lines;
    Loaded<FreeRecordEntry> invoice_free_list;
    Loaded<ClassRecord> classes;
    Loaded<VolumeDiscountRecord> volume_discounts;
    Loaded<SalespersonRecord> salespersons;
    Loaded<CustomerRecord> customers;
    Loaded<SalesTaxRecord> sales_taxes;
};

// Reads every file the checks know from the data directory.
CheckData load_check_data(const std::string& data_dir, const Progress& progress);

// The entry of the listing named `name`, as the file layer finds a file:
// that very name, else the first of the same name in another case; none
// when there is neither.
const ListedFile* listed_file(const std::vector<ListedFile>& listing, std::string_view name);

// A record that may be taken for a new one. An invoice line names no
// invoice when it is free.
template <typename R>
bool is_free_record(const R& record) {
    if constexpr (std::is_same_v<R, InvoiceLine>)
        return record.invoice_rec() == 0;
    else
        return record.is_free();
}

}  // namespace qk::suite
