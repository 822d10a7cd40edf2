#include "suite/check_data.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <type_traits>

#include "platform/file.h"
#include "platform/record_file.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// Files of more records than this show a progress line while they are read.
constexpr std::int64_t large_file_records = 10000;

// Every entry of the directory with its size: one listing, so that each of
// the files the check looks for, there or not, costs no search of its own.
std::vector<ListedFile> list_directory(const std::string& data_dir) {
    std::vector<ListedFile> listing;
    std::error_code error;
    const std::string dir = resolve_case_insensitive(data_dir);
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        ListedFile file{entry.path().filename().string(), in_dir(dir, entry.path().filename().string())};
        file.regular = entry.is_regular_file(error);
        if (file.regular) file.bytes = entry.file_size(error);
        listing.push_back(std::move(file));
    }
    return listing;
}

// Calls visit(file, name) for each file the check reads, in one order.
template <typename Visit>
void for_each_file(CheckData& d, Visit visit) {
    visit(d.orders, SalesOrderHeader::file_name);
    visit(d.lines, SalesOrderLine::file_name);
    visit(d.line_free_list, SalesOrderLine::free_list_name);
    visit(d.nonstock, NonInventoryRecord::file_name);
    visit(d.items, ItemRecord::file_name);
    visit(d.tree, ItemTreeNode::file_name);
    visit(d.sort_index, ItemSortEntry::file_name);
    visit(d.structure, StructureLinkRecord::file_name);
    visit(d.structure_free_list, StructureLinkRecord::free_list_name);
    visit(d.work_orders, WorkOrderRecord::file_name);
    visit(d.allocations, AllocationRecord::file_name);
    visit(d.allocation_free_list, AllocationRecord::free_list_name);
    visit(d.invoices, InvoiceHeader::file_name);
    visit(d.invoice_lines, InvoiceLine::file_name);
    visit(d.invoice_free_list, InvoiceLine::free_list_name);
    visit(d.classes, ClassRecord::file_name);
    visit(d.volume_discounts, VolumeDiscountRecord::file_name);
    visit(d.salespersons, SalespersonRecord::file_name);
    visit(d.customers, CustomerRecord::file_name);
    visit(d.sales_taxes, SalesTaxRecord::file_name);
}

// Records of the item file read at a time: a block that stays in the cache
// while its items go into the table.
constexpr std::int32_t item_block = 1024;

// The table of what the rules read of each item, from the `count` records
// of the item file read block by block. (The count is taken once: each
// look at the file's size is a call of the system.)
ItemTable read_item_table(const RecordFile<ItemRecord>& file, std::int32_t count) {
    ItemTable table;
    table.reserve(static_cast<std::size_t>(count));
    // Left uninitialised: each read fills what is looked at.
    const std::unique_ptr<std::byte[]> block(new std::byte[static_cast<std::size_t>(item_block) * ItemRecord::size]);
    const auto* records = std::launder(reinterpret_cast<const ItemRecord*>(block.get()));
    for (std::int32_t from = 0; from < count; from += item_block) {
        const std::size_t want = static_cast<std::size_t>(std::min(item_block, count - from));
        const std::size_t got =
            file.file().read_at(file.offset_of(from),
                                std::span(reinterpret_cast<std::uint8_t*>(block.get()), want * ItemRecord::size)) /
            ItemRecord::size;
        table.add(std::span(records, got));
        if (got < want) break;
    }
    return table;
}

// A file opened for the load, and where its whole records go in the buffer.
struct OpenedFile {
    File file;
    std::size_t offset = 0;
    std::size_t bytes = 0;
};

}  // namespace

const ListedFile* listed_file(const std::vector<ListedFile>& listing, std::string_view name) {
    const ListedFile* other_case = nullptr;
    for (const ListedFile& file : listing) {
        if (file.name == name) return &file;
        if (!other_case && file.name.size() == name.size() &&
            ::strncasecmp(file.name.c_str(), name.data(), name.size()) == 0)
            other_case = &file;
    }
    return other_case;
}

// Every file is opened first, then all are read into one buffer of their
// whole size: one allocation rather than one for each file (filling fresh
// memory costs more than the reading itself).
CheckData load_check_data(const std::string& data_dir, const Progress& progress) {
    CheckData d;
    d.data_dir = data_dir;
    d.listing = list_directory(data_dir);
    std::vector<std::optional<OpenedFile>> opened;
    std::size_t total = 0;
    for_each_file(d, [&]<typename R>(Loaded<R>& file, const std::string& name) {
        file.name = name;
        const ListedFile* found = listed_file(d.listing, name);
        file.path = found ? found->path : in_dir(data_dir, name);
        opened.emplace_back();
        if (!found || !found->regular) return;
        auto records = RecordFile<R>::open(file.path, File::Mode::read);
        if (!records) throw SuiteError("cannot open " + file.path);
        file.present = true;
        file.bytes = records->file().size();
        const auto count = static_cast<std::int32_t>(
            std::min<std::uint64_t>(file.bytes / R::size, std::numeric_limits<std::int32_t>::max()));
        if (progress && count > large_file_records) progress(name, count);
        if constexpr (std::is_same_v<R, ItemRecord>) {
            d.item_table = read_item_table(*records, count);
            return;
        }
        const std::size_t bytes = static_cast<std::size_t>(count) * R::size;
        opened.back() = OpenedFile{std::move(records->file()), total, bytes};
        total += bytes;
    });
    // Left uninitialised: each read fills what is kept of its part.
    const std::shared_ptr<std::byte[]> buffer(new std::byte[total]);
    std::size_t k = 0;
    for_each_file(d, [&]<typename R>(Loaded<R>& file, const std::string&) {
        const std::optional<OpenedFile>& o = opened[k++];
        if (!o) return;
        const std::size_t got =
            o->file.read_at(0, std::span(reinterpret_cast<std::uint8_t*>(buffer.get() + o->offset), o->bytes));
        file.hold(buffer, o->offset, got / R::size);
    });
    return d;
}

}  // namespace qk::suite
