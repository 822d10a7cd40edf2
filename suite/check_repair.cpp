#include "suite/check_repair.h"

#include <span>
#include <vector>

#include "platform/file.h"
#include "suite/free_list_file.h"
#include "suite/item_files.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

template <typename R>
void rewrite(const std::string& path, const std::vector<R>& records) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(records.data()),
                                              records.size() * R::size);
    if (!atomic_rewrite(path, bytes)) throw SuiteError("cannot rewrite " + path);
}

// A free-record list names every free record of its data file, ascending.
template <typename R>
bool repair_free_list(const Loaded<FreeRecordEntry>& list, const Loaded<R>& data, const Problems& problems,
                      std::ostream& out) {
    if (!list.present || !data.present || !problems.any_in(list.name)) return false;
    std::vector<std::int16_t> free;
    for (std::int32_t n = 1; n < data.count(); ++n)
        if (is_free_record(data.records[static_cast<std::size_t>(n)])) free.push_back(static_cast<std::int16_t>(n));
    rewrite(list.path, make_free_list(free));
    out << "repaired: " << list.name << " rebuilt from " << data.name << " (" << free.size() << " free records)\n";
    return true;
}

bool tree_needs_rebuild(const CheckData& d, const Problems& problems) {
    if (problems.any_in(d.tree.name)) return true;
    for (const Problem& p : problems.all())
        if (p.file == ItemRecord::file_name && p.field == "item_no" && p.record > 0) return true;
    return false;
}

}  // namespace

int repair_files(const CheckData& d, const Problems& problems, std::ostream& out) {
    int rewritten = 0;
    rewritten += repair_free_list(d.line_free_list, d.lines, problems, out);
    rewritten += repair_free_list(d.structure_free_list, d.structure, problems, out);
    rewritten += repair_free_list(d.allocation_free_list, d.allocations, problems, out);
    rewritten += repair_free_list(d.invoice_free_list, d.invoice_lines, problems, out);
    if (d.items.present && d.tree.present && tree_needs_rebuild(d, problems)) {
        rewrite(d.tree.path, build_item_tree(d.items.records, balanced_order(d.items.records)));
        out << "repaired: " << d.tree.name << " rebuilt from " << d.items.name << "\n";
        ++rewritten;
    }
    if (d.items.present && d.sort_index.present && problems.any_in(d.sort_index.name)) {
        const auto entries = build_sort_index(d.items.records);
        rewrite(d.sort_index.path, entries);
        out << "repaired: " << d.sort_index.name << " rebuilt from " << d.items.name << " (" << entries.size()
            << " items)\n";
        ++rewritten;
    }
    return rewritten;
}

}  // namespace qk::suite
