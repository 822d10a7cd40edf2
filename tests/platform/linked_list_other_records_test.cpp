// A chain walked through records that are not a record file: the records
// of a change not yet written, as any type with count() and read(n).

#include "platform/linked_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/platform/raw_record.h"

namespace {

struct Link : qk::test::RawRecord<4> {
    std::int16_t prev() const { return i16(0); }
    void set_prev(std::int16_t v) { set_i16(0, v); }
    std::int16_t next() const { return i16(2); }
    void set_next(std::int16_t v) { set_i16(2, v); }
};

struct Owner : qk::test::RawRecord<2> {
    std::int16_t first() const { return i16(0); }
    void set_first(std::int16_t v) { set_i16(0, v); }
};

// The chain holds only pointers to the accessors: head, previous and next, each as getter and
// setter. It keeps no records of its own.
constexpr qk::LinkedList<Link, Owner> chain{&Owner::first,   &Owner::set_first, &Link::prev,
                                            &Link::set_prev, &Link::next,       &Link::set_next};

// The count includes record 0, so valid numbers run from 0 to count - 1; any other number reads as
// no record.
struct InMemory {
    std::vector<Link> links;
    std::int32_t count() const { return static_cast<std::int32_t>(links.size()); }
    std::optional<Link> read(std::int32_t n) const {
        if (n < 0 || n >= count()) return std::nullopt;
        return links[static_cast<std::size_t>(n)];
    }
};

TEST(LinkedListOverOtherRecords, WalksAndReportsADamagedLink) {
    InMemory records;
    // Records 0 to 3, with the chain 2, 3; record 1 is on no chain.
    records.links.resize(4);
    records.links[2].set_next(3);
    records.links[3].set_prev(2);
    Owner owner;
    owner.set_first(2);
    std::vector<std::int16_t> seen;
    auto end = chain.walk(records, owner, [&](std::int16_t rec, const Link&) { seen.push_back(rec); });
    EXPECT_EQ(seen, (std::vector<std::int16_t>{2, 3}));
    EXPECT_EQ(end.last, 3);
    EXPECT_FALSE(end.damaged);

    // With four records, 9 cannot be read. The search for the last record must report that link
    // instead of quietly ending at record 3.
    records.links[3].set_next(9);
    end = chain.last(records, owner);
    EXPECT_TRUE(end.damaged);
    EXPECT_EQ(end.bad_link, 9);
}

}  // namespace
