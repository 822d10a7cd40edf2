/*
 * Checks that the rows of a new grid are zeroed and that their bytes count in the module's memory
 * total for just as long as the table lives. Each test builds a module on a console without keys,
 * calls allocate_grid and reads module.memory.held().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "entry/form_engine.h"
#include "frame/module.h"
#include "platform/console.h"
#include "platform/printer.h"

namespace {

// A console without a keyboard: any key read is a test failure.
class KeylessConsole : public qk::Console {
public:
    // An exception makes the test fail at once, where waiting for a key would hang it.
    int read_key() override { throw std::runtime_error("unexpected key read"); }
    bool key_pending() override { return false; }
    void present() override {}
    void beep(int, int) override {}
    bool is_color() const override { return true; }
    void before_child(const std::string&, const std::vector<std::string>&) override {}
    void after_child() override {}
    void before_exec(const std::string&, const std::vector<std::string>&) override {}
    void finish(int) override {}
};

TEST(AllocateGrid, ZeroedRowsCountedUnderTheirPurposeUntilTheTableGoes) {
    KeylessConsole console;
    qk::Printer printer("", "");
    qk::Module module(console, printer, qk::StartOptions{});
    const auto held_before = module.memory.held();
    {
        // The inner block ends the table's life before the last check of the total.
        auto grid = qk::entry::allocate_grid(module, 25, qk::entry::shipping_entry_purpose);
        ASSERT_EQ(grid.rows.size(), 25u);
        EXPECT_TRUE(grid.memory.ok());
        EXPECT_EQ(grid.memory.name(), "SHIPPING ENTRY");
        // 25 rows of 54 bytes make 1350.
        EXPECT_EQ(module.memory.held() - held_before, 25u * 54u);
        for (const auto& row : grid.rows) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&row);
            for (std::size_t i = 0; i < sizeof row; ++i) ASSERT_EQ(bytes[i], 0) << i;
        }
        // Moving the table keeps the memory counted once.
        auto moved = std::move(grid);
        // Counting both the old and the new owner would give 2700 here.
        EXPECT_EQ(module.memory.held() - held_before, 25u * 54u);
    }
    EXPECT_EQ(module.memory.held(), held_before);
}

TEST(AllocateGrid, NoRowsTakeNoMemory) {
    KeylessConsole console;
    qk::Printer printer("", "");
    qk::Module module(console, printer, qk::StartOptions{});
    auto grid = qk::entry::allocate_grid(module, 0, qk::entry::shipping_entry_purpose);
    EXPECT_TRUE(grid.rows.empty());
    // Compared with zero itself, so a new module must hold nothing either.
    EXPECT_EQ(module.memory.held(), 0u);
}

}  // namespace
