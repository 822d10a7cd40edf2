#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/record_file.h"

namespace qk {

// Guards a walk along a chain of record links (order lines, item lines,
// structure links, allocations, invoice lines, class lists): the walk is
// damaged when it meets a link outside its file or takes more steps than
// the file has records to visit (records 1 to count - 1, at most 32767),
// which only a cycle does, and must then stop and report it instead of
// hanging. Bounding by the file's records, not by the largest file, ends a
// cycle in a small file after a few reads instead of 32767.
class ChainWalk {
public:
    explicit ChainWalk(std::int32_t record_count)
        : record_count_(record_count),
          max_steps_(std::clamp<std::int32_t>(record_count - 1, 0, max_record_number)) {}

    // Call with every link before following it (0 ends a chain and is not a
    // step). Returns false when the link must not be followed.
    bool follow(std::int32_t link) {
        if (link == 0) return false;
        if (link < 0 || link >= record_count_ || ++steps_ > max_steps_) {
            damaged_ = true;
            return false;
        }
        return true;
    }
    bool damaged() const { return damaged_; }
    std::int32_t steps() const { return steps_; }

private:
    std::int32_t record_count_;
    std::int32_t max_steps_;
    std::int32_t steps_ = 0;
    bool damaged_ = false;
};

}  // namespace qk
