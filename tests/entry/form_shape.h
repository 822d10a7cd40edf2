#pragma once

// The shape every fixed form's table has: an unused element 0, then its
// fields, each with a prompt that starts with a space, a width the engine
// can show and no value yet.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "entry/form_engine.h"

namespace qk::test {

inline void expect_form_shape(std::span<const entry::FieldDescriptor> table, int fields, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(static_cast<int>(table.size()), fields + 1);
    EXPECT_EQ(table[0].width, 0);
    EXPECT_EQ(table[0].prompt_text(), "");
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].prompt_text().substr(0, 1), " ") << i;
        EXPECT_GE(table[i].width, 1) << i;
        EXPECT_LE(table[i].width, 25) << i;
        EXPECT_EQ(table[i].value_text(), "") << i;
    }
}

}  // namespace qk::test
