#include "platform/memory_budget.h"

#include <cstdlib>

#include "platform/environment.h"

namespace qk {

MemoryBudget::MemoryBudget() {
    std::string value = env::get("QK_MEMORY");
    if (!value.empty()) {
        char* end = nullptr;
        unsigned long long bytes = std::strtoull(value.c_str(), &end, 10);
        if (end != value.c_str() && *end == '\0' && bytes <= 0xFFFFFFFFull) budget_ = static_cast<std::uint32_t>(bytes);
    }
}

MemoryBudget::Allocation MemoryBudget::allocate(const std::string& name, std::uint32_t size) {
    Allocation a;
    a.name_ = name;
    a.size_ = size;
    if (size > free_now()) return a;
    held_ += size;
    a.budget_ = this;
    a.ok_ = true;
    return a;
}

MemoryBudget::Allocation& MemoryBudget::Allocation::operator=(Allocation&& other) noexcept {
    if (this != &other) {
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
