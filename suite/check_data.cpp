#include "suite/check_data.h"

#include <strings.h>

#include <filesystem>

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

template <typename R>
void load(Loaded<R>& file, const std::vector<ListedFile>& listing, const std::string& data_dir,
          const std::string& name, const Progress& progress) {
    file.name = name;
    const ListedFile* found = listed_file(listing, name);
    file.path = found ? found->path : in_dir(data_dir, name);
    if (!found || !found->regular) return;
    auto records = RecordFile<R>::open(file.path, File::Mode::read);
    if (!records) throw SuiteError("cannot open " + file.path);
    file.present = true;
    file.bytes = records->file().size();
    const auto count = static_cast<std::size_t>(records->count());
    if (progress && records->count() > large_file_records) progress(name, records->count());
    // Left uninitialised: the read fills what is kept.
    std::unique_ptr<std::byte[]> storage(new std::byte[count * R::size]);
    const std::size_t got =
        records->file().read_at(0, std::span(reinterpret_cast<std::uint8_t*>(storage.get()), count * R::size));
    file.hold(std::move(storage), got / R::size);
}

template <typename R>
void load(Loaded<R>& file, const std::vector<ListedFile>& listing, const std::string& data_dir,
          const Progress& progress) {
    load(file, listing, data_dir, R::file_name, progress);
}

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

CheckData load_check_data(const std::string& data_dir, const Progress& progress) {
    CheckData d;
    d.data_dir = data_dir;
    d.listing = list_directory(data_dir);
    const auto& l = d.listing;
    load(d.orders, l, data_dir, progress);
    load(d.lines, l, data_dir, progress);
    load(d.line_free_list, l, data_dir, SalesOrderLine::free_list_name, progress);
    load(d.nonstock, l, data_dir, progress);
    load(d.items, l, data_dir, progress);
    load(d.tree, l, data_dir, progress);
    load(d.sort_index, l, data_dir, progress);
    load(d.structure, l, data_dir, progress);
    load(d.structure_free_list, l, data_dir, StructureLinkRecord::free_list_name, progress);
    load(d.work_orders, l, data_dir, progress);
    load(d.allocations, l, data_dir, progress);
    load(d.allocation_free_list, l, data_dir, AllocationRecord::free_list_name, progress);
    load(d.invoices, l, data_dir, progress);
    load(d.invoice_lines, l, data_dir, progress);
    load(d.invoice_free_list, l, data_dir, InvoiceLine::free_list_name, progress);
    load(d.classes, l, data_dir, progress);
    load(d.volume_discounts, l, data_dir, progress);
    load(d.salespersons, l, data_dir, progress);
    load(d.customers, l, data_dir, progress);
    load(d.sales_taxes, l, data_dir, progress);
    return d;
}

}  // namespace qk::suite
