#include "suite/item_import.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/data_lock.h"
#include "platform/file.h"
#include "platform/record_file.h"
#include "suite/command_values.h"
#include "suite/record_io.h"
#include "suite/replace_records.h"

namespace qk::suite {

namespace {

// A record file written in place that goes back to its old records unless
// the whole import is done.
template <typename R>
class InPlaceRecords {
public:
    InPlaceRecords(const std::string& path, File::Mode mode) : path_(path), file_(open_records<R>(path, mode)) {
        if (file_.file().size() % R::size != 0)
            throw SuiteError(path_ + " ends in a part of a record: it is damaged; nothing written");
        old_ = file_.read_all();
    }
    InPlaceRecords(const InPlaceRecords&) = delete;
    InPlaceRecords& operator=(const InPlaceRecords&) = delete;
    ~InPlaceRecords() {
        if (done_ || !touched_) return;
        // Best effort: the old records back, the file at its old length.
        file_.write(0, old_);
        cut_at(static_cast<std::int32_t>(old_.size()));
    }

    const std::vector<R>& old_records() const { return old_; }
    // The file's records from record n on, the file cut after them.
    void write(std::int32_t n, const std::vector<R>& records) {
        touched_ = true;
        if (!file_.write(n, records) || !cut_at(n + static_cast<std::int32_t>(records.size())))
            throw SuiteError("cannot write " + path_);
    }
    void keep() { done_ = true; }

private:
    bool cut_at(std::int32_t count) {
        return ::ftruncate(file_.file().descriptor(), static_cast<off_t>(file_.offset_of(count))) == 0;
    }

    std::string path_;
    RecordFile<R> file_;
    std::vector<R> old_;
    bool touched_ = false;
    bool done_ = false;
};

// Rows whose item number the file already holds, and a file too full.
void check_against(const std::vector<ItemRecord>& records, const std::vector<ItemRow>& rows) {
    std::map<std::string, std::size_t> on_file;
    for (std::size_t n = 1; n < records.size(); ++n)
        if (records[n].item_no_first_byte() > 1) on_file.emplace(records[n].item_no(), n);
    std::string wrong;
    for (const auto& row : rows) {
        const auto found = on_file.find(row.item.item_no);
        if (found != on_file.end())
            wrong += (wrong.empty() ? "" : "\n") +
                     ("line " + std::to_string(row.line) + ": item " + row.item.item_no + " is already record " +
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
    if (!section)
        throw SuiteError("cannot take the lock of the data directory " + data_dir +
                         " (another program is writing there, or the folder cannot be written); try again");

    const std::string item_path = resolve_case_insensitive(in_dir(data_dir, ItemRecord::file_name));
    InPlaceRecords<ItemRecord> item_file(item_path, File::Mode::update);
    std::vector<ItemRecord> records = item_file.old_records();
    if (records.empty()) throw SuiteError(item_path + " has no record 0: it is not an item file of the suite");
    check_against(records, rows);

    const auto first = static_cast<std::int32_t>(records.size());
    std::vector<ItemRecord> added;
    for (const auto& row : rows) added.push_back(make_item(row.item));
    records.insert(records.end(), added.begin(), added.end());
    const auto tree = build_item_tree(records, balanced_order(records));
    const auto sorted = build_sort_index(records);

    // The tree is rebuilt whole; a missing one is made.
    const std::string tree_path = resolve_case_insensitive(in_dir(data_dir, ItemTreeNode::file_name));
    const bool tree_there = std::filesystem::exists(tree_path);
    InPlaceRecords<ItemTreeNode> tree_file(tree_path, tree_there ? File::Mode::update : File::Mode::create);
    item_file.write(first, added);
    tree_file.write(0, tree);
    // The module only reads the sorted index: it is replaced whole.
    replace_records(in_dir(data_dir, ItemSortEntry::file_name), sorted);
    item_file.keep();
    tree_file.keep();
    return {static_cast<int>(rows.size()), first, static_cast<int>(sorted.size())};
}

}  // namespace qk::suite
