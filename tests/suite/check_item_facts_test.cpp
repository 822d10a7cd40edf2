#include <gtest/gtest.h>

#include <string>

#include "suite/check_item_facts.h"

namespace {

using namespace qk;
using namespace qk::suite;

// An item record whose number field holds exactly these 16 bytes.
ItemRecord with_number_bytes(const std::string& bytes) {
    ItemRecord item;
    constexpr Field f = field_named(ItemRecord::fields, "item_no");
    for (std::size_t i = 0; i < f.width; ++i)
        item.bytes()[f.offset + i] = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
    return item;
}

TextKey key_of(const std::string& bytes) {
    return key_in(with_number_bytes(bytes), field_named(ItemRecord::fields, "item_no"));
}

// The keys order as the texts up to their NUL do, byte by byte without
// sign, whatever follows the NUL; and give the text back.
TEST(CheckItemKey, OrdersAsTheTextsAndGivesThemBack) {
    const struct {
        std::string a;  // the field's bytes
        std::string b;
        std::string text_a;
    } cases[] = {
        {"BOLT", "NUT", "BOLT"},
        {"BOLT", "BOLTS", "BOLT"},                                // a prefix comes first
        {std::string("AB\0ZZZ", 6), "ABA", "AB"},                 // bytes after the NUL do not count
        {"ABCDEFGH", "ABCDEFGHI", "ABCDEFGH"},                    // the NUL at the second half
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", "ABCDEFGHIJKLMNOP"},  // no NUL at all
        {"ABCDEFGHIJ", "ABCDEFGHIJ\x80", "ABCDEFGHIJ"},           // a byte above 127 is a large one
        {"Z", "\xC4", "Z"},
        {"", "A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text_a);
        EXPECT_LT(key_of(c.a), key_of(c.b));
        EXPECT_GT(key_of(c.b), key_of(c.a));
        EXPECT_EQ(text_of(key_of(c.a)), c.text_a);
    }
    EXPECT_EQ(key_of(std::string("AB\0XY", 5)), key_of(std::string("AB\0QQ", 5)));
    EXPECT_EQ(text_of(key_of("ABCDEFGHIJKLMNOP")), "ABCDEFGHIJKLMNOP");
}

}  // namespace
