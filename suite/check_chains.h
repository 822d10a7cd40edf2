#pragma once

// The walk of one doubly linked chain for `qksuite check`, through the
// chain's LinkedList descriptor (records/): every link in range, on a live
// record of the chain's owner, pointing back at its predecessor, and no
// cycle. Records reached are marked so that the caller can find the live
// records that no chain of their owner holds.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linked_list.h"
#include "suite/check_data.h"
#include "suite/check_problems.h"

namespace qk::suite {

// The names a chain's problems are reported under: the owner's file and
// head field, the members' file, their link fields, and the member field
// that names the owner.
struct ChainNames {
    std::string_view owner_file;
    std::string_view head;
    std::string_view member_file;
    std::string_view prev;
    std::string_view next;
    std::string_view owner_field;
};

// Marks of the records reached: the owner whose chain reached each one
// (0 = none yet).
using Reached = std::vector<std::int32_t>;

// Walks the chain of owner record `owner_rec`, whose head link is `head`,
// through the members (the records, or what the walk needs of them, by
// record number); links.prev(member) and links.next(member) are a member's
// links.
// owner_of(member) is the owner the member names (a record number of the
// owner file, or the key the owner is known by); `owner_key` is this
// owner's. live(member) tells a live member from a free one.
// owner_live(key) tells whether the owner a member names is a live one.
template <typename M, typename Links, typename OwnerOf, typename Live, typename OwnerLive>
void walk_chain(Problems& problems, const Links& links, const ChainNames& names, std::int32_t owner_rec,
                std::int32_t head, std::int32_t owner_key, std::span<const M> members, Reached& reached,
                OwnerOf owner_of, Live live, OwnerLive owner_live) {
    // Where the link being followed is kept: the owner's head, then each
    // member's next link. Names are made into texts only for a problem.
    std::string_view file = names.owner_file;
    std::string_view field = names.head;
    std::int32_t at = owner_rec;
    std::int32_t previous = 0;
    std::int32_t link = head;
    const std::int32_t mark = owner_rec + 1;
    const std::string_view member_file = names.member_file;
    const auto count = static_cast<std::int32_t>(members.size());
    const auto add = [&problems](std::string_view in, std::int32_t rec, std::string_view name, std::string what,
                                 std::string should) {
        problems.add({std::string(in), rec, std::string(name), std::move(what), std::move(should)});
    };
    while (link != 0) {
        if (link < 1 || link >= count) {
            add(file, at, field,
                "is " + std::to_string(link) + ", outside " + std::string(member_file) + " (records 1-" +
                    std::to_string(count - 1) + ")",
                "0 or a record of the file");
            return;
        }
        const M& member = members[static_cast<std::size_t>(link)];
        if (reached[static_cast<std::size_t>(link)] == mark) {
            add(file, at, field,
                "is " + std::to_string(link) + ", a record already on the chain of " + std::string(names.owner_file) +
                    " record " + std::to_string(owner_rec) + " (a cycle)",
                "0 or a record not yet on the chain");
            return;
        }
        if (!live(member)) {
            add(file, at, field, "is " + std::to_string(link) + ", a free record of " + std::string(member_file),
                "0 or a live record");
            return;
        }
        if (const std::int32_t named = owner_of(member); named != owner_key)
            add(member_file, link, names.owner_field,
                "is " + std::to_string(named) +
                    (owner_live(named) ? std::string() : ", not a live record of " + std::string(names.owner_file)) +
                    ", but the record is on the chain of " + std::string(names.owner_file) + " record " +
                    std::to_string(owner_rec),
                std::to_string(owner_key));
        if (links.prev(member) != previous)
            add(member_file, link, names.prev,
                "is " + std::to_string(links.prev(member)) + ", not the record before it on its chain",
                std::to_string(previous));
        reached[static_cast<std::size_t>(link)] = mark;
        file = member_file;
        field = names.next;
        at = link;
        previous = link;
        link = links.next(member);
    }
}

// The walk of a sound chain: true, with its members marked as walk_chain
// marks them, when walk_chain would find nothing wrong with it; false at
// the first thing it would report, with the marks of the members passed
// cleared again. Chosen for speed: nearly every chain is sound, and this
// walk keeps nothing of the reporting in its way. It needs no look at the
// marks for a cycle: a chain that comes back to a member it holds comes
// back from another member than the one before it, which the member's own
// link back does not name.
template <typename M, typename Links, typename OwnerOf, typename Live>
bool walk_sound_chain(const Links& links, std::int32_t owner_rec, std::int32_t head, std::int32_t owner_key,
                      std::span<const M> members, Reached& reached, OwnerOf owner_of, Live live) {
    const std::int32_t mark = owner_rec + 1;
    const auto count = static_cast<std::int32_t>(members.size());
    std::int32_t previous = 0;
    std::int32_t passed = 0;
    for (std::int32_t link = head; link != 0; ++passed) {
        const bool sound = link >= 1 && link < count && live(members[static_cast<std::size_t>(link)]) &&
                           owner_of(members[static_cast<std::size_t>(link)]) == owner_key &&
                           links.prev(members[static_cast<std::size_t>(link)]) == previous;
        if (!sound) {
            for (link = head; passed-- > 0; link = links.next(members[static_cast<std::size_t>(link)]))
                reached[static_cast<std::size_t>(link)] = 0;
            return false;
        }
        reached[static_cast<std::size_t>(link)] = mark;
        previous = link;
        link = links.next(members[static_cast<std::size_t>(link)]);
    }
    return true;
}

// The same for an owner whose head link is 0 ends at once, without a call:
// most owners (items above all) head no chain. A sound chain is walked
// once; the others are walked again to report what is wrong.
template <typename M, typename Links, typename OwnerOf, typename Live, typename OwnerLive>
void check_chain(Problems& problems, const Links& links, const ChainNames& names, std::int32_t owner_rec,
                 std::int32_t head, std::int32_t owner_key, std::span<const M> members, Reached& reached,
                 OwnerOf owner_of, Live live, OwnerLive owner_live) {
    if (head != 0 && !walk_sound_chain(links, owner_rec, head, owner_key, members, reached, owner_of, live))
        walk_chain(problems, links, names, owner_rec, head, owner_key, members, reached, owner_of, live, owner_live);
}

// An owner's chain as walk_sound_chains takes it.
struct ChainStart {
    std::int32_t owner_rec = 0;
    std::int32_t head = 0;
    std::int32_t owner_key = 0;
};

// The walks of walk_sound_chain for many long chains at once, a member of
// each in turn: one chain's members are read one after the other, each
// waiting for the one before it, while the reads of different chains go
// on together. True, with the members marked as the walks of the chains in
// the order given leave them (a member two chains hold keeps the mark of
// the later: the marks rise with the owners' records), when every chain is
// sound; false when one is not, with the marks undefined: the caller clears
// them and walks the chains one by one.
template <typename M, typename Links, typename OwnerOf, typename Live>
bool walk_sound_chains(const Links& links, std::span<const ChainStart> chains, std::span<const M> members,
                       Reached& reached, OwnerOf owner_of, Live live) {
    struct Walk {
        std::int32_t link;
        std::int32_t previous;
        std::int32_t mark;
        std::int32_t key;
    };
    std::vector<Walk> walks;
    for (const ChainStart& c : chains)
        if (c.head != 0) walks.push_back({c.head, 0, c.owner_rec + 1, c.owner_key});
    const auto count = static_cast<std::int32_t>(members.size());
    while (!walks.empty()) {
        for (std::size_t k = 0; k < walks.size();) {
            Walk& w = walks[k];
            const std::int32_t link = w.link;
            if (link < 1 || link >= count) return false;
            const M& member = members[static_cast<std::size_t>(link)];
            if (!live(member) || owner_of(member) != w.key || links.prev(member) != w.previous) return false;
            std::int32_t& mark = reached[static_cast<std::size_t>(link)];
            mark = std::max(mark, w.mark);
            w.previous = link;
            w.link = links.next(member);
            if (w.link != 0) {
                ++k;
                continue;
            }
            w = walks.back();
            walks.pop_back();
        }
    }
    return true;
}

// The owners whose chains are walked one after another hold their heads
// in record order, but the heads point anywhere in the members: asked for
// this many owners ahead, the first member of a chain and its mark are read
// while the chains before it are walked.
constexpr std::int32_t chain_lookahead = 8;
// Kept inline: a call of a function that only prefetches is taken for one
// without effect, and dropped.
template <typename M>
[[gnu::always_inline]] inline void prefetch_head(std::span<const M> members, const Reached& reached,
                                                 std::int32_t head) {
    if (head < 1 || static_cast<std::size_t>(head) >= members.size()) return;
    __builtin_prefetch(&members[static_cast<std::size_t>(head)]);
    __builtin_prefetch(&reached[static_cast<std::size_t>(head)]);
}

// The links of a chain of records, as its descriptor has them.
template <typename R, typename Owner>
struct RecordLinks {
    const LinkedList<R, Owner>& chain;
    std::int32_t prev(const R& r) const { return (r.*chain.prev)(); }
    std::int32_t next(const R& r) const { return (r.*chain.next)(); }
};

// The same through the records of a file.
template <typename R, typename Owner, typename OwnerOf, typename Live, typename OwnerLive>
void check_chain(Problems& problems, const LinkedList<R, Owner>& chain, const ChainNames& names, std::int32_t owner_rec,
                 std::int32_t head, std::int32_t owner_key, const Loaded<R>& members, Reached& reached,
                 OwnerOf owner_of, Live live, OwnerLive owner_live) {
    check_chain(problems, RecordLinks<R, Owner>{chain}, names, owner_rec, head, owner_key, members.records, reached,
                owner_of, live, owner_live);
}

// Visits the members of a chain that check_chain found sound, in memory,
// as visit(record number, member); bounded all the same, so a chain it was
// not given to check cannot hang it.
template <typename R, typename Owner, typename Visit>
void walk_loaded(const LinkedList<R, Owner>& chain, const Loaded<R>& members, const Owner& owner, Visit visit) {
    std::int32_t link = (owner.*chain.head)();
    for (std::int32_t steps = 0; link != 0 && members.in_range(link) && steps < members.count(); ++steps) {
        const R& member = members.records[static_cast<std::size_t>(link)];
        visit(link, member);
        link = (member.*chain.next)();
    }
}

}  // namespace qk::suite
