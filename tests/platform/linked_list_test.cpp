/*
 * Tests qk::LinkedList, a doubly linked chain of record numbers whose head lies in an owner record
 * and whose end is marked by 0. Walking the chain and finding its last record are tested on a
 * record file on disk, appending and unlinking on records in memory. One helper builds a sound
 * chain for both, and others turn a chain back into a list of record numbers to compare. The
 * damage tests spoil a single next link before the file is written and expect the walk to stop
 * there and report it.
 */
#include "platform/linked_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/raw_record.h"
#include "tests/support/program_run.h"

namespace {

using qk::File;
using qk::RecordFile;

// A record on one chain: its neighbours at bytes 0 and 2, a mark at 4.
struct Link : qk::test::RawRecord<8> {
    std::int16_t prev() const { return i16(0); }
    void set_prev(std::int16_t v) { set_i16(0, v); }
    std::int16_t next() const { return i16(2); }
    void set_next(std::int16_t v) { set_i16(2, v); }
    std::int16_t mark() const { return i16(4); }
    void set_mark(std::int16_t v) { set_i16(4, v); }
};

// The record that holds the chain's head.
struct Owner : qk::test::RawRecord<4> {
    // The head lies at byte 2 here, so the chain must reach it through the accessors and not at a
    // fixed place.
    std::int16_t first() const { return i16(2); }
    void set_first(std::int16_t v) { set_i16(2, v); }
};

// The pairs for previous and next have the same types, so swapping them would still compile and
// turn the chain round.
constexpr qk::LinkedList<Link, Owner> chain{&Owner::first, &Owner::set_first, &Link::prev,
                                            &Link::set_prev, &Link::next,     &Link::set_next};

// The chain's records in memory, as the chain operations read and write
// them; every access is counted.
struct Records {
    std::vector<Link> links;
    int reads = 0;
    int writes = 0;
    // Gives a copy, so a change reaches the chain only through write. A number outside the records
    // makes at() throw, which fails the test.
    Link read(std::int16_t n) {
        ++reads;
        return links.at(static_cast<std::size_t>(n));
    }
    void write(std::int16_t n, const Link& l) {
        ++writes;
        links.at(static_cast<std::size_t>(n)) = l;
    }
};

// Records 1..n linked in the order given; record 0 is the file's reserved
// one and on no chain.
Records linked(int count, const std::vector<std::int16_t>& order, Owner& owner) {
    // For the order 4, 1, 6, 2, record 1 gets 4 as its previous and 6 as its next. Each chained
    // record is marked with its own number, so that a walk can tell whether it got the right one;
    // the others stay zero.
    Records r;
    r.links.resize(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        Link& l = r.links[static_cast<std::size_t>(order[i])];
        l.set_mark(order[i]);
        l.set_prev(i == 0 ? 0 : order[i - 1]);
        l.set_next(i + 1 == order.size() ? 0 : order[i + 1]);
    }
    owner.set_first(order.empty() ? 0 : order.front());
    return r;
}

// Writes the whole vector from record 0 on, so a record's number in the file is its index in
// memory.
RecordFile<Link> file_of(const std::string& path, const Records& records) {
    auto file = RecordFile<Link>::open(path, File::Mode::create);
    EXPECT_TRUE(file);
    EXPECT_TRUE(file->write(0, records.links));
    return std::move(*file);
}

// The numbers in the order the walk visits them. The mark shows that the number and the record
// passed to the visitor belong together; end may be left out when only the order matters.
std::vector<std::int16_t> walked(const RecordFile<Link>& file, const Owner& owner,
                                 qk::LinkedList<Link, Owner>::End* end = nullptr) {
    std::vector<std::int16_t> recs;
    const auto result = chain.walk(file, owner, [&](std::int16_t rec, const Link& l) {
        EXPECT_EQ(l.mark(), rec);
        recs.push_back(rec);
    });
    if (end) *end = result;
    return recs;
}

// The chain read back through its links, checked in both directions.
std::vector<std::int16_t> order_of(const Records& r, const Owner& owner) {
    std::vector<std::int16_t> recs;
    std::int16_t prev = 0;
    // Stops after as many steps as there are records, so links that form a loop fail the
    // comparison and do not hang the test.
    for (std::int16_t at = owner.first(); at != 0 && recs.size() < r.links.size();) {
        const Link& l = r.links[static_cast<std::size_t>(at)];
        EXPECT_EQ(l.prev(), prev) << "record " << at;
        recs.push_back(at);
        prev = at;
        at = l.next();
    }
    return recs;
}

TEST(LinkedList, WalksTheChainInItsOrderFromTheOwner) {
    qk::test::TempDir dir;
    Owner owner;
    // Out of numeric order and without records 3 and 5, so a plain pass through the file would not
    // give the same result.
    const Records r = linked(6, {4, 1, 6, 2}, owner);
    const RecordFile<Link> file = file_of(dir / "CHAIN.DAT", r);
    qk::LinkedList<Link, Owner>::End end;
    EXPECT_EQ(walked(file, owner, &end), (std::vector<std::int16_t>{4, 1, 6, 2}));
    EXPECT_FALSE(end.damaged);
    EXPECT_EQ(end.last, 2);
    EXPECT_EQ(chain.last(file, owner).last, 2);
}

TEST(LinkedList, AnEmptyChainHasNoLastRecord) {
    qk::test::TempDir dir;
    Owner owner;
    const Records r = linked(3, {}, owner);
    const RecordFile<Link> file = file_of(dir / "CHAIN.DAT", r);
    const auto end = chain.last(file, owner);
    // A head of 0 is a valid empty chain, not damage, and gives 0 as the last record.
    EXPECT_EQ(end.last, 0);
    EXPECT_FALSE(end.damaged);
    EXPECT_TRUE(walked(file, owner).empty());
}

// The chain is 1, 3, 5 until the link of record 3 is spoiled, so the visits end at 3 and record 5
// is cut off.
struct DamageCase {
    const char* name;
    std::int16_t bad_next;  // the next link of record 3
    std::int32_t reported;
    std::vector<std::int16_t> visited;
};

class DamagedChain : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedChain, StopsAndReportsTheLinkThatCannotBeFollowed) {
    const DamageCase& c = GetParam();
    qk::test::TempDir dir;
    Owner owner;
    Records r = linked(5, {1, 3, 5}, owner);
    r.links[3].set_next(c.bad_next);
    const RecordFile<Link> file = file_of(dir / "CHAIN.DAT", r);
    qk::LinkedList<Link, Owner>::End end;
    EXPECT_EQ(walked(file, owner, &end), c.visited);
    EXPECT_TRUE(end.damaged);
    EXPECT_EQ(end.bad_link, c.reported);
}

// The file holds records 0 to 5, so 6 is the first number past its end. A negative link is
// reported with its sign.
INSTANTIATE_TEST_SUITE_P(
    Links, DamagedChain,
    ::testing::Values(DamageCase{"past_the_end", 6, 6, {1, 3}}, DamageCase{"negative", -4, -4, {1, 3}},
                      DamageCase{"far_past_the_end", 32767, 32767, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records 1 to 3 make a chain of at most three steps: the walk that goes
// on is a cycle, reported at the fourth step (not after 32767 reads).
TEST(LinkedList, ACycleIsReportedOnceTheWalkPassesTheFilesRecords) {
    qk::test::TempDir dir;
    Owner owner;
    Records r = linked(3, {1, 2, 3}, owner);
    r.links[3].set_next(2);  // 1 -> 2 -> 3 -> 2 -> ...
    const RecordFile<Link> file = file_of(dir / "CHAIN.DAT", r);
    qk::LinkedList<Link, Owner>::End end;
    const std::vector<std::int16_t> recs = walked(file, owner, &end);
    EXPECT_TRUE(end.damaged);
    EXPECT_EQ(recs, (std::vector<std::int16_t>{1, 2, 3}));
    // The last record visited is 3, and the link reported is the 2 it points back to; record 2 is
    // not visited a second time.
    EXPECT_EQ(end.last, 3);
    EXPECT_EQ(end.bad_link, 2);
}

TEST(LinkedList, AppendToAnEmptyChainMakesTheOwnerPointAtIt) {
    Owner owner;
    Records r = linked(3, {}, owner);
    int owner_writes = 0;
    Link added;
    added.set_mark(2);
    added.set_prev(7);  // old links are overwritten
    added.set_next(7);
    // The number before the new record's own is the chain's present last record, 0 when the chain
    // is empty. With no record before the new one, there is nothing to return.
    const auto before = chain.append(r, owner, [&](const Owner&) { ++owner_writes; }, 0, 2, added);
    EXPECT_FALSE(before);
    EXPECT_EQ(owner.first(), 2);
    EXPECT_EQ(owner_writes, 1);
    EXPECT_EQ(added.prev(), 0);
    EXPECT_EQ(added.next(), 0);
    // The new record is changed in memory only; storing it is left to the caller.
    EXPECT_EQ(r.writes, 0);
}

TEST(LinkedList, AppendLinksTheOldLastRecordAndReturnsItAsRead) {
    Owner owner;
    Records r = linked(4, {3, 1}, owner);
    int owner_writes = 0;
    Link added;
    added.set_mark(4);
    const auto before = chain.append(r, owner, [&](const Owner&) { ++owner_writes; }, 1, 4, added);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->mark(), 1);
    // The returned copy still has 0 here, while the stored record 1 already points at 4.
    EXPECT_EQ(before->next(), 0);  // as it was before the change
    // The head stays at 3, so the owner need not be written.
    EXPECT_EQ(owner_writes, 0);
    EXPECT_EQ(r.links[1].next(), 4);
    EXPECT_EQ(added.prev(), 1);
    EXPECT_EQ(added.next(), 0);
    // Until the caller stores it, record 1 points at a record 4 without links.
    r.write(4, added);
    EXPECT_EQ(order_of(r, owner), (std::vector<std::int16_t>{3, 1, 4}));
}

// The owner changes only when the removed record is the head: once for "first" and "only", not at
// all for "middle" and "last".
struct UnlinkCase {
    const char* name;
    std::vector<std::int16_t> chain;
    std::int16_t removed;
    std::vector<std::int16_t> left;
    int owner_changes;
};

class Unlink : public ::testing::TestWithParam<UnlinkCase> {};

TEST_P(Unlink, JoinsTheNeighboursOrMovesTheHead) {
    const UnlinkCase& c = GetParam();
    Owner owner;
    Records r = linked(6, c.chain, owner);
    const Link removed = r.links[static_cast<std::size_t>(c.removed)];
    int owner_changes = 0;
    // The owner is not passed in. When the head moves, unlink hands the callback a setter, and the
    // caller applies it to its own copy of the owner.
    chain.unlink(r, removed, [&](auto set_head) {
        ++owner_changes;
        set_head(owner);
    });
    EXPECT_EQ(owner_changes, c.owner_changes);
    EXPECT_EQ(order_of(r, owner), c.left);
    // The record itself keeps its links for its caller to clear.
    EXPECT_EQ(r.links[static_cast<std::size_t>(c.removed)], removed);
}

// Taking 2 out of 5, 2, 4 joins 5 and 4; taking out the only record sets the head to 0.
INSTANTIATE_TEST_SUITE_P(Positions, Unlink,
                         ::testing::Values(UnlinkCase{"first", {5, 2, 4}, 5, {2, 4}, 1},
                                           UnlinkCase{"middle", {5, 2, 4}, 2, {5, 4}, 0},
                                           UnlinkCase{"last", {5, 2, 4}, 4, {5, 2}, 0},
                                           UnlinkCase{"only", {3}, 3, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkedList, AppendThenUnlinkGivesTheChainBack) {
    Owner owner;
    Records r = linked(5, {2, 5}, owner);
    Link added;
    added.set_mark(3);
    // The chain is not empty, so the owner has nothing to store.
    chain.append(r, owner, [](const Owner&) {}, 5, 3, added);
    r.write(3, added);
    EXPECT_EQ(order_of(r, owner), (std::vector<std::int16_t>{2, 5, 3}));
    // Record 5 now stands between 2 and 3. Its links are taken from the records after the append;
    // an older copy would have 0 as its next and would cut off record 3.
    chain.unlink(r, r.links[5], [&](auto set_head) { set_head(owner); });
    EXPECT_EQ(order_of(r, owner), (std::vector<std::int16_t>{2, 3}));
}

}  // namespace
