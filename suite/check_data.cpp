#include "suite/check_data.h"

#include <filesystem>

#include "platform/file.h"
#include "platform/record_file.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// Files of more records than this show a progress line while they are read.
constexpr std::int64_t large_file_records = 10000;

template <typename R>
void load(Loaded<R>& file, const std::string& data_dir, const std::string& name, const Progress& progress) {
    file.name = name;
    file.path = resolve_case_insensitive(in_dir(data_dir, name));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.path, error)) return;
    auto records = RecordFile<R>::open(file.path, File::Mode::read);
    if (!records) throw SuiteError("cannot open " + file.path);
    file.present = true;
    file.bytes = records->file().size();
    if (progress && records->count() > large_file_records) progress(name, records->count());
    file.records = records->read_all();
}

template <typename R>
void load(Loaded<R>& file, const std::string& data_dir, const Progress& progress) {
    load(file, data_dir, R::file_name, progress);
}

}  // namespace

CheckData load_check_data(const std::string& data_dir, const Progress& progress) {
    CheckData d;
    d.data_dir = data_dir;
    load(d.orders, data_dir, progress);
    load(d.lines, data_dir, progress);
    load(d.line_free_list, data_dir, SalesOrderLine::free_list_name, progress);
    load(d.nonstock, data_dir, progress);
    load(d.items, data_dir, progress);
    load(d.tree, data_dir, progress);
    load(d.sort_index, data_dir, progress);
    load(d.structure, data_dir, progress);
    load(d.structure_free_list, data_dir, StructureLinkRecord::free_list_name, progress);
    load(d.work_orders, data_dir, progress);
    load(d.allocations, data_dir, progress);
    load(d.allocation_free_list, data_dir, AllocationRecord::free_list_name, progress);
    load(d.invoices, data_dir, progress);
    load(d.invoice_lines, data_dir, progress);
    load(d.invoice_free_list, data_dir, InvoiceLine::free_list_name, progress);
    load(d.classes, data_dir, progress);
    load(d.volume_discounts, data_dir, progress);
    load(d.salespersons, data_dir, progress);
    load(d.customers, data_dir, progress);
    load(d.sales_taxes, data_dir, progress);
    return d;
}

}  // namespace qk::suite
