/*
 * Mends data files on the strength of problems already found, and leaves a file alone when no
 * problem calls for its repair. repair_files goes through the free-record lists first, then the
 * quantities inside the item file, then the two indexes built from that file. The later steps read
 * the item file from disk again, so they work on what the quantity step left there. A failed read
 * or write throws and ends the run, with the files rewritten before it staying rewritten.
 */
#include "suite/check_repair.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "suite/free_list_file.h"
#include "suite/item_files.h"
#include "suite/check_rules.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// The records are written as they lie in memory, so an R must take up exactly R::size bytes.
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
    // A problem filed under the data file alone does not start a rebuild; the list itself must be
    // named.
    if (!list.present || !data.present || !problems.any_in(list.name)) return false;
    std::vector<std::int16_t> free;
    // Record 0 is reserved and never listed. Counting upwards gives the ascending order the list
    // needs.
    for (std::int32_t n = 1; n < data.count(); ++n)
        if (is_free_record(data.records[static_cast<std::size_t>(n)])) free.push_back(static_cast<std::int16_t>(n));
    rewrite(list.path, make_free_list(free));
    out << "repaired: " << list.name << " rebuilt from " << data.name << " (" << free.size() << " free records)\n";
    return true;
}

// The bytes of the whole file as it is now, a partial last record included.
std::vector<std::uint8_t> file_bytes(const std::string& path) {
    auto file = File::open(path, File::Mode::read);
    if (!file) throw SuiteError("cannot open " + path);
    std::vector<std::uint8_t> bytes(file->size());
    // A short read must not pass, because the caller writes this buffer back as the whole file.
    if (file->read_at(0, bytes) != bytes.size()) throw SuiteError("cannot read " + path);
    return bytes;
}

// The items the problems name for their qty_on_sales_orders.
std::vector<std::int32_t> items_of_wrong_quantity(const CheckData& d, const Problems& problems) {
    // The bounds on the record keep out problems of the whole file (-1) and of record 0, and make
    // each number returned a valid index into item_table.
    constexpr std::string_view field = field_name<ItemRecord>("qty_on_sales_orders");
    std::vector<std::int32_t> items;
    for (const Problem& p : problems.all())
        if (p.file == ItemRecord::file_name && p.field == field && p.record >= 1 &&
            static_cast<std::size_t>(p.record) < d.item_table.size())
            items.push_back(p.record);
    return items;
}

// An item's qty_on_sales_orders is the open units of its live order lines
// (open_quantities, as the check has it): the items named for it get that
// quantity, and no other byte of QKITEM.DAT changes. Not while QKSOLN.DAT
// has problems of its own (its lines may not be the item's they say), nor
// when the item file is no longer as the check read it.
bool repair_sales_order_quantities(const CheckData& d, const Problems& problems, std::ostream& out) {
    const std::vector<std::int32_t> wrong = items_of_wrong_quantity(d, problems);
    if (wrong.empty()) return false;
    const std::string_view field = field_name<ItemRecord>("qty_on_sales_orders");
    // The quantities are summed from the order lines, so doubtful lines would put a wrong figure
    // in place of another.
    if (problems.any_in(d.lines.name)) {
        out << "not repaired: " << d.items.name << " " << field << ", while " << d.lines.name
            << " has problems of its own\n";
        return false;
    }
    // The raw bytes are what gets written back; the records beside them are for reading. The
    // division rounds down, so a partial last record stays out of the records but survives in the
    // bytes.
    std::vector<std::uint8_t> bytes = file_bytes(d.items.path);
    std::vector<ItemRecord> records(bytes.size() / ItemRecord::size);
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * ItemRecord::size);
    // The record numbers and open quantities rest on item_table, so they hold for this file only
    // while its facts are the same. The size is compared as well because a changed partial last
    // record would not show in the facts.
    if (bytes.size() != d.items.bytes || item_facts(records) != d.item_table) {
        out << "not repaired: " << d.items.name << " " << field << ", the file has changed since it was read\n";
        return false;
    }
    const std::vector<std::int64_t> open = open_quantities(d, d.item_table);
    bool changed = false;
    for (const std::int32_t n : wrong) {
        const std::int64_t want = open[static_cast<std::size_t>(n)];
        const ItemRecord& was = records[static_cast<std::size_t>(n)];
        // The sum has 64 bits and the field 32: an open quantity of 2147483648 is one too many, so
        // that item is passed over and the others still get theirs.
        if (want < std::numeric_limits<std::int32_t>::min() || want > std::numeric_limits<std::int32_t>::max()) {
            out << "not repaired: " << d.items.name << " record " << n << " " << field << ", the open quantity "
                << want << " does not fit the field\n";
            continue;
        }
        // Changing a copy keeps the old quantity in the record for the message below.
        ItemRecord item = was;
        item.set_qty_on_sales_orders(static_cast<std::int32_t>(want));
        std::copy(item.bytes().begin(), item.bytes().end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * ItemRecord::size));
        out << "repaired: " << d.items.name << " record " << n << " " << field << " set to " << want << " (was "
            << was.qty_on_sales_orders() << "), the open quantity of its lines\n";
        changed = true;
    }
    // All items go out in one write, and none happens when every quantity was passed over.
    if (changed && !atomic_rewrite(d.items.path, bytes)) throw SuiteError("cannot rewrite " + d.items.path);
    return changed;
}

// An item that a search cannot find is reported under the item file's item_no, not under the tree,
// so both places have to be looked at.
bool tree_needs_rebuild(const CheckData& d, const Problems& problems) {
    if (problems.any_in(d.tree.name)) return true;
    for (const Problem& p : problems.all())
        if (p.file == ItemRecord::file_name && p.field == "item_no" && p.record > 0) return true;
    return false;
}

}  // namespace

// Each helper's true counts as 1, so several items mended in the item file still add one file to
// the result.
int repair_files(const CheckData& d, const Problems& problems, std::ostream& out) {
    int rewritten = 0;
    rewritten += repair_free_list(d.line_free_list, d.lines, problems, out);
    rewritten += repair_free_list(d.structure_free_list, d.structure, problems, out);
    rewritten += repair_free_list(d.allocation_free_list, d.allocations, problems, out);
    rewritten += repair_free_list(d.invoice_free_list, d.invoice_lines, problems, out);
    rewritten += repair_sales_order_quantities(d, problems, out);
    if (d.items.present && d.tree.present && tree_needs_rebuild(d, problems)) {
        const std::vector<ItemRecord> items = read_records<ItemRecord>(d.items.path);
        rewrite(d.tree.path, build_item_tree(items, balanced_order(items)));
        out << "repaired: " << d.tree.name << " rebuilt from " << d.items.name << "\n";
        ++rewritten;
    }
    // Unlike the tree, this index is rebuilt only when a problem carries its own name.
    if (d.items.present && d.sort_index.present && problems.any_in(d.sort_index.name)) {
        const auto entries = build_sort_index(read_records<ItemRecord>(d.items.path));
        rewrite(d.sort_index.path, entries);
        out << "repaired: " << d.sort_index.name << " rebuilt from " << d.items.name << " (" << entries.size()
            << " items)\n";
        ++rewritten;
    }
    return rewritten;
}

}  // namespace qk::suite
