#pragma once

#include <cstdint>

#include "platform/record_file.h"

namespace qk {

// Guards a walk along a chain of record links (order lines, item lines,
// structure links, allocations, invoice lines, class lists): the walk is
// damaged when it takes more than 32767 steps or meets a link outside its
// file, and must then stop and report it instead of hanging.
class ChainWalk {
public:
    explicit ChainWalk(std::int32_t record_count) : record_count_(record_count) {}

    // Call with every link before following it (0 ends a chain and is not a
    // step). Returns false when the link must not be followed.
    bool follow(std::int32_t link) {
        if (link == 0) return false;
        if (link < 0 || link >= record_count_ || ++steps_ > max_record_number) {
            damaged_ = true;
            return false;
        }
        return true;
    }
    bool damaged() const { return damaged_; }
    std::int32_t steps() const { return steps_; }

private:
    std::int32_t record_count_;
    std::int32_t steps_ = 0;
    bool damaged_ = false;
};

}  // namespace qk
