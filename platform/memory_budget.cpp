/*
 * Lends bytes by counting only: allocate() raises held_, and the handle's release() lowers it
 * again.
 */
#include "platform/memory_budget.h"

namespace qk {

MemoryBudget::Allocation MemoryBudget::allocate(const std::string& name, std::uint32_t size) {
    Allocation a;
    a.name_ = name;
    a.size_ = size;
    // A refused handle keeps its name and size, but without budget_ its release() subtracts
    // nothing.
    if (size > free_now()) return a;
    held_ += size;
    a.budget_ = this;
    a.ok_ = true;
    return a;
}

MemoryBudget::Allocation& MemoryBudget::Allocation::operator=(Allocation&& other) noexcept {
    if (this != &other) {
        // Bytes already held go back first; overwriting size_ would leave them counted.
        release();
        budget_ = other.budget_;
        name_ = std::move(other.name_);
        size_ = other.size_;
        ok_ = other.ok_;
        other.budget_ = nullptr;
        other.ok_ = false;
    }
    return *this;
}

void MemoryBudget::Allocation::release() {
    if (budget_ && ok_) budget_->held_ -= size_;
    budget_ = nullptr;
    ok_ = false;
}

}  // namespace qk
