#pragma once

// The master records one report looks up by record number, again and again
// (the customer, salesperson and account of every order listed): the file
// is opened once, the first time a record is needed, each record is read
// once, and the file is closed when the report ends. A record number that
// names no record of the file (0, negative, beyond its end) gives an empty
// record, never the record looked up before it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/memory_check.h"
#include "frame/module.h"
#include "frame/record_access.h"
#include "masters/master_access.h"

namespace qk {

template <typename Record>
class MasterLookup {
public:
    explicit MasterLookup(Module& m) : m_(m) {}

    const Record& operator()(std::int32_t rec) {
        if (rec <= 0) return none_;
        if (!file_) open();
        if (rec >= static_cast<std::int32_t>(records_.size())) return none_;
        const auto at = static_cast<std::size_t>(rec);
        if (!read_[at]) {
            if (!file_->read(rec, records_[at])) records_[at].clear();
            read_[at] = true;
        }
        return records_[at];
    }

private:
    void open() {
        const MasterKindInfo& info = master_kind_info(master_kind_of<Record>);
        file_.emplace(open_read<Record>(m_, info.file_name));
        // Record numbers are int16: nothing past the largest one can be named.
        const std::int32_t count = std::min(file_->count(), max_record_number + 1);
        memory_ = allocate_working(m_, info.label, static_cast<std::uint32_t>(count) * Record::size);
        records_.resize(static_cast<std::size_t>(count));
        read_.assign(static_cast<std::size_t>(count), false);
    }

    Module& m_;
    std::optional<RecordFile> file_;
    MemoryBudget::Allocation memory_;
    std::vector<Record> records_;
    std::vector<bool> read_;
    const Record none_{};
};

}  // namespace qk
