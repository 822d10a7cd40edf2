#pragma once

// The master records one report looks up by record number, again and again
// (the customer, salesperson and account of every order listed), through
// the report's open files: each file is opened once and, the report only
// reading, its records are read once, in one piece. A record number that
// names no record of the file (0, negative, beyond its end) gives an empty
// record, never the record looked up before it.
//
// What the report keeps of each record may be the record itself or only
// the few values it shows (Value, made from the record by derive the first
// time the record is looked up).

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/open_files.h"

namespace qk {

template <typename Record, typename Value = Record>
class MasterLookup {
public:
    using Derive = Value (*)(const Record&);

    explicit MasterLookup(OpenFiles& files, Derive derive = [](const Record& r) { return Value(r); })
        : files_(files), derive_(derive), none_(derive(Record())) {}

    const Value& operator()(std::int32_t rec) {
        if (rec <= 0) return none_;
        const auto at = static_cast<std::size_t>(rec);
        if (at >= values_.size()) values_.resize(at + 1);
        std::optional<Value>& value = values_[at];
        if (!value) {
            const std::optional<Record> record = files_.record<Record>(rec);
            value = record ? derive_(*record) : none_;
        }
        return *value;
    }

private:
    OpenFiles& files_;
    Derive derive_;
    const Value none_;
    // By record number, once looked up.
    std::vector<std::optional<Value>> values_;
};

}  // namespace qk
