// Record sizes, the reserved records 0 and the free-record lists.
#include <vector>

#include "suite/check_rules.h"
#include "suite/dump.h"

namespace qk::suite {

namespace {

// Every file of the data directory whose format the dump knows holds whole
// records.
void check_sizes(const CheckData& d, Problems& problems) {
    for (const FileFormat& format : file_formats()) {
        if (format.single_record) continue;
        const ListedFile* file = listed_file(d.listing, format.file_name);
        if (!file || !file->regular || file->bytes % format.record_size == 0) continue;
        problems.add({format.file_name, -1, "",
                      "holds " + std::to_string(file->bytes) + " bytes, a partial record of " +
                          std::to_string(file->bytes % format.record_size) + " bytes at the end",
                      "a whole number of " + format.record_type + " records of " +
                          std::to_string(format.record_size) + " bytes"});
    }
}

// Record 0 of a file whose type has a reserved record is that record in
// every field its table names (the bytes no field names are the suite's).
template <typename R>
void check_reserved(const Loaded<R>& file, Problems& problems) {
    if (!file.present) return;
    if (file.records.empty()) {
        problems.add({file.name, 0, "", "is missing", "the reserved record 0"});
        return;
    }
    const R want = R::reserved();
    const R& got = file.records.front();
    for (const Field& f : R::fields) {
        const auto a = std::span(got.bytes()).subspan(f.offset, f.end() - f.offset);
        const auto b = std::span(want.bytes()).subspan(f.offset, f.end() - f.offset);
        if (std::equal(a.begin(), a.end(), b.begin())) continue;
        problems.add({file.name, 0, std::string(f.name), "differs from the reserved record 0",
                      "the reserved record's value"});
    }
}

// Every entry of a free-record list that offers a record (taken 0) offers
// a free record of the data file, once.
template <typename R>
void check_free_list(const Loaded<FreeRecordEntry>& list, const Loaded<R>& data, Problems& problems) {
    if (!list.present || !data.present) return;
    check_reserved(list, problems);
    std::vector<bool> offered(data.records.size(), false);
    const std::string field(field_name<FreeRecordEntry>("record_no"));
    for (std::int32_t k = 1; k < list.count(); ++k) {
        const FreeRecordEntry& e = list.records[static_cast<std::size_t>(k)];
        if (e.taken() != 0) continue;
        const std::int32_t n = e.record_no();
        if (n < 1) continue;  // passed over by the module: never handed out
        if (n >= data.count()) {
            problems.add({list.name, k, field, "is " + std::to_string(n) + ", past the end of " + data.name,
                          "a free record of " + data.name});
        } else if (!is_free_record(data.records[static_cast<std::size_t>(n)])) {
            problems.add({list.name, k, field, "is " + std::to_string(n) + ", a live record of " + data.name +
                                                   " offered as free",
                          "a free record of " + data.name});
        } else if (offered[static_cast<std::size_t>(n)]) {
            problems.add({list.name, k, field, "is " + std::to_string(n) + ", offered a second time",
                          "a free record not offered before"});
        } else {
            offered[static_cast<std::size_t>(n)] = true;
        }
    }
}

}  // namespace

void check_file_shapes(const CheckData& d, Problems& problems) {
    check_sizes(d, problems);
    check_reserved(d.orders, problems);
    check_reserved(d.lines, problems);
    check_reserved(d.nonstock, problems);
    check_reserved(d.structure, problems);
    check_reserved(d.allocations, problems);
    check_reserved(d.invoice_lines, problems);
    check_free_list(d.line_free_list, d.lines, problems);
    check_free_list(d.structure_free_list, d.structure, problems);
    check_free_list(d.allocation_free_list, d.allocations, problems);
    check_free_list(d.invoice_free_list, d.invoice_lines, problems);
    if (d.items.present && (d.item_table.empty() || d.item_table.front().first_byte != 1))
        problems.add({ItemRecord::file_name, 0, std::string(field_name<ItemRecord>("item_no")),
                      "does not begin with the byte 1", "the suite's reserved record 0"});
}

}  // namespace qk::suite
