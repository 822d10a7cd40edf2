#pragma once

#include <cstdint>
#include <string>

namespace qk {

// The module's working memory. There is no meaningful limit on this
// platform, so "free memory" is a budget (QK_MEMORY at start, default 64 MiB) minus
// the bytes held by working records and arrays. Every working record or
// array is taken through allocate() and given back when its handle goes.
class MemoryBudget {
public:
    static constexpr std::uint32_t default_budget = 67108864;

    class Allocation {
    public:
        Allocation() = default;
        Allocation(Allocation&& other) noexcept { *this = std::move(other); }
        Allocation& operator=(Allocation&& other) noexcept;
        Allocation(const Allocation&) = delete;
        Allocation& operator=(const Allocation&) = delete;
        ~Allocation() { release(); }

        // False when the budget could not give the bytes.
        bool ok() const { return ok_; }
        std::uint32_t size() const { return size_; }
        const std::string& name() const { return name_; }
        void release();

    private:
        friend class MemoryBudget;
        MemoryBudget* budget_ = nullptr;
        std::string name_;
        std::uint32_t size_ = 0;
        bool ok_ = false;
    };

    MemoryBudget() = default;
    explicit MemoryBudget(std::uint32_t budget) : budget_(budget) {}

    std::uint32_t budget() const { return budget_; }
    std::uint32_t free_now() const { return budget_ - held_; }
    std::uint32_t held() const { return held_; }

    // The free memory measured once at start-up.
    void record_start() { start_ = free_now(); started_ = true; }
    std::uint32_t start_value() const { return started_ ? start_ : free_now(); }

    Allocation allocate(const std::string& name, std::uint32_t size);

private:
    std::uint32_t budget_ = default_budget;
    std::uint32_t held_ = 0;
    std::uint32_t start_ = 0;
    bool started_ = false;
};

}  // namespace qk
