#include "suite/item_import.h"

#include <unistd.h>

#include <map>
#include <optional>

#include "platform/data_lock.h"
#include "platform/file.h"
#include "suite/command_values.h"
#include "suite/record_io.h"
#include "suite/replace_records.h"

namespace qk::suite {

namespace {

// A file written in place that goes back to its old bytes unless the whole
// import is done.
class InPlaceWrite {
public:
    InPlaceWrite(std::string path, bool must_exist) : path_(resolve_case_insensitive(path)) {
        file_ = File::open(path_, File::Mode::update);
        if (!file_ && !must_exist) file_ = File::open(path_, File::Mode::create);
        if (!file_) throw SuiteError("cannot open " + path_);
        old_.resize(file_->size());
        if (file_->read_at(0, old_) != old_.size()) throw SuiteError("cannot read " + path_);
    }
    InPlaceWrite(const InPlaceWrite&) = delete;
    InPlaceWrite& operator=(const InPlaceWrite&) = delete;
    ~InPlaceWrite() {
        if (done_ || !touched_) return;
        // Best effort: the old bytes back, the file at its old length.
        file_->write_at(0, old_);
        (void)::ftruncate(file_->descriptor(), static_cast<off_t>(old_.size()));
    }

    const std::vector<std::uint8_t>& old_bytes() const { return old_; }
    // The file's new content from `offset` on, cut to its new length.
    void write(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
        touched_ = true;
        if (!file_->write_at(offset, bytes) ||
            ::ftruncate(file_->descriptor(), static_cast<off_t>(offset + bytes.size())) != 0)
            throw SuiteError("cannot write " + path_);
    }
    void keep() { done_ = true; }

private:
    std::string path_;
    std::optional<File> file_;
    std::vector<std::uint8_t> old_;
    bool touched_ = false;
    bool done_ = false;
};

template <typename Record>
std::vector<Record> records_in(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.size() % Record::size != 0)
        throw SuiteError(path + " ends in a part of a record: it is damaged; nothing written");
    std::vector<Record> records(bytes.size() / Record::size);
    for (std::size_t n = 0; n < records.size(); ++n)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * Record::size), Record::size,
                    records[n].bytes().begin());
    return records;
}

// Rows whose item number the file already holds, and a file too full.
void check_against(const std::vector<ItemRecord>& records, const std::vector<ItemRow>& rows) {
    std::map<std::string, std::size_t> on_file;
    for (std::size_t n = 1; n < records.size(); ++n)
        if (records[n].item_no_first_byte() > 1) on_file.emplace(records[n].item_no(), n);
    std::string wrong;
    for (const auto& row : rows) {
        const auto found = on_file.find(row.item.item_no);
        if (found != on_file.end())
            wrong += (wrong.empty() ? "" : "\n") + ("line " + std::to_string(row.line) + ": item " +
                                                    row.item.item_no + " is already record " +
                                                    std::to_string(found->second) + " of QKITEM.DAT");
    }
    // The tree holds node n + 1 for record n, and node numbers are int16.
    if (records.size() + rows.size() + 1 > 32767)
        wrong += (wrong.empty() ? "" : "\n") + std::string("QKITEM.DAT holds ") + std::to_string(records.size()) +
                 " records: " + std::to_string(rows.size()) + " more would pass the 32767 a record number reaches";
    if (!wrong.empty()) throw BadInput{wrong};
}

}  // namespace

ImportedItems import_items(const std::string& data_dir, const std::vector<ItemRow>& rows) {
    DataLock lock;
    const auto section = lock.acquire(data_dir);
    if (!section) throw SuiteError("the data directory " + data_dir + " is in use by another program; try again");

    const std::string item_path = in_dir(data_dir, "QKITEM.DAT");
    InPlaceWrite item_file(item_path, true);
    std::vector<ItemRecord> records = records_in<ItemRecord>(item_file.old_bytes(), item_path);
    if (records.empty()) throw SuiteError(item_path + " has no record 0: it is not an item file of the suite");
    check_against(records, rows);

    const std::size_t first = records.size();
    for (const auto& row : rows) records.push_back(make_item(row.item));
    const std::vector<ItemRecord> added(records.begin() + static_cast<std::ptrdiff_t>(first), records.end());
    const auto tree = build_item_tree(records, balanced_order(records));
    const auto sorted = build_sort_index(records);

    InPlaceWrite tree_file(in_dir(data_dir, "QKIDX2.DAT"), false);
    item_file.write(first * ItemRecord::size, bytes_of(added));
    tree_file.write(0, bytes_of(tree));
    // The module only reads the sorted index: it is replaced whole.
    replace_records(in_dir(data_dir, "QKIDX1.DAT"), sorted);
    item_file.keep();
    tree_file.keep();
    return {static_cast<int>(rows.size()), static_cast<std::int32_t>(first), static_cast<int>(sorted.size())};
}

}  // namespace qk::suite
