// The walks of many chains at once against the walks one by one: the same
// verdict, and the same marks when every chain is sound. Random members
// whose links are mostly those of sound chains (so that most rounds are
// sound), some of them damaged, some members shared by two owners of the
// same key.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "suite/check_chains.h"

namespace {

using namespace qk::suite;

struct Member {
    bool live = true;
    std::int32_t owner = 0;
    std::int32_t prev = 0;
    std::int32_t next = 0;
};
struct Links {
    static std::int32_t prev(const Member& m) { return m.prev; }
    static std::int32_t next(const Member& m) { return m.next; }
};

// Owners 1..owners, each keyed by its record, but the last two share a
// key; their chains laid over members 1..count-1 in a random order.
std::vector<Member> chained(std::mt19937& random, std::int32_t owners, std::int32_t count,
                            std::vector<ChainStart>& starts) {
    std::vector<Member> members(static_cast<std::size_t>(count));
    std::vector<std::int32_t> order;
    for (std::int32_t n = 1; n < count; ++n) order.push_back(n);
    std::shuffle(order.begin(), order.end(), random);
    starts.clear();
    const auto key = [owners](std::int32_t o) { return o == owners ? owners - 1 : o; };
    for (std::int32_t o = 1; o <= owners; ++o) starts.push_back({o, 0, key(o)});
    std::vector<std::int32_t> last(static_cast<std::size_t>(owners) + 1, 0);
    for (const std::int32_t n : order) {
        const std::int32_t o = std::uniform_int_distribution<std::int32_t>(1, owners)(random);
        Member& m = members[static_cast<std::size_t>(n)];
        m.owner = key(o);
        m.prev = last[static_cast<std::size_t>(o)];
        if (m.prev == 0)
            starts[static_cast<std::size_t>(o - 1)].head = n;
        else
            members[static_cast<std::size_t>(m.prev)].next = n;
        last[static_cast<std::size_t>(o)] = n;
    }
    // Now and then the last owner heads the chain of the one before it too:
    // both sound, sharing it, while the chains of the owners before them
    // end earlier.
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        starts[static_cast<std::size_t>(owners - 1)].head = starts[static_cast<std::size_t>(owners - 2)].head;
    return members;
}

void damage(std::mt19937& random, std::vector<Member>& members, std::vector<ChainStart>& starts) {
    const auto count = static_cast<std::int32_t>(members.size());
    const auto any = [&] { return std::uniform_int_distribution<std::int32_t>(-1, count)(random); };
    Member& m = members[static_cast<std::size_t>(std::uniform_int_distribution<std::int32_t>(1, count - 1)(random))];
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: m.next = any(); break;
    case 1: m.prev = any(); break;
    case 2: m.live = false; break;
    case 3: m.owner = any(); break;
    default: starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)].head = any(); break;
    }
}

TEST(CheckChains, WalkedTogetherAsOneByOne) {
    std::mt19937 random(7);
    const auto owner_of = [](const Member& m) { return m.owner; };
    const auto live = [](const Member& m) { return m.live; };
    int sound = 0;
    int unsound = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<ChainStart> starts;
        std::vector<Member> members = chained(random, std::uniform_int_distribution<std::int32_t>(2, 6)(random),
                                              std::uniform_int_distribution<std::int32_t>(2, 30)(random), starts);
        if (round % 2 == 1) damage(random, members, starts);
        const std::span<const Member> view(members);
        Reached one_by_one(members.size(), 0);
        bool all_sound = true;
        for (const ChainStart& c : starts)
            if (c.head != 0 &&
                !walk_sound_chain(Links{}, c.owner_rec, c.head, c.owner_key, view, one_by_one, owner_of, live))
                all_sound = false;
        Reached together(members.size(), 0);
        ASSERT_EQ(walk_sound_chains(Links{}, std::span<const ChainStart>(starts), view, together, owner_of, live),
                  all_sound)
            << "round " << round;
        if (all_sound) {
            ASSERT_EQ(together, one_by_one) << "round " << round;
        }
        (all_sound ? sound : unsound) += 1;
    }
    EXPECT_GT(sound, 10000);
    EXPECT_GT(unsound, 5000);
}

}  // namespace
