#pragma once

#include <cstdint>
#include <optional>

#include "platform/chain_walk.h"
#include "platform/record_file.h"

namespace qk {

// Where a doubly linked chain through the records R of one file keeps its
// links: the head in an owner record (an order header, an item, a work
// order) and each record's neighbours in the record itself. Links are
// record numbers of R's file, 0 = none. The record types name their chains
// as constants of this type (records/), so that the walk, the append and
// the unlink are written once for every chain.
template <typename R, typename Owner>
struct LinkedList {
    std::int16_t (Owner::*head)() const;
    void (Owner::*set_head)(std::int16_t);
    std::int16_t (R::*prev)() const;
    void (R::*set_prev)(std::int16_t);
    std::int16_t (R::*next)() const;
    void (R::*set_next)(std::int16_t);

    // How a walk ended: the last record visited (0 when the chain is
    // empty) and, for a damaged chain, the link that could not be followed.
    struct End {
        std::int16_t last = 0;
        bool damaged = false;
        std::int32_t bad_link = 0;
    };

    // Follows the owner's chain, calling visit(rec, record) for each record
    // as read. The walk stops after 32767 steps or at a link outside the
    // file and reports the chain as damaged, so it never hangs. The file is
    // a RecordFile<R>, or anything else that has count() and read(n) giving
    // an optional R (the records of a change not yet written).
    template <typename Records, typename Visit>
    End walk(const Records& file, const Owner& owner, Visit visit) const {
        return walk_from(file, (owner.*head)(), visit);
    }
    template <typename Records, typename Visit>
    End walk_from(const Records& file, std::int32_t first, Visit visit) const {
        ChainWalk guard(file.count());
        End end;
        std::int32_t link = first;
        while (guard.follow(link)) {
            const R record = file.read(link).value_or(R{});
            visit(static_cast<std::int16_t>(link), record);
            end.last = static_cast<std::int16_t>(link);
            link = (record.*next)();
        }
        if (guard.damaged()) {
            end.damaged = true;
            end.bad_link = link;
        }
        return end;
    }
    // The walk that only looks for the end of the chain.
    template <typename Records>
    End last(const Records& file, const Owner& owner) const {
        return walk(file, owner, [](std::int16_t, const R&) {});
    }

    // Hangs record `rec` (written by the caller afterwards) after `last`,
    // the chain's last record (0: the chain is empty). The old last record
    // is read, linked to rec and written through `records` (an object with
    // read(n) -> R and write(n, const R&)); for an empty chain the owner's
    // head becomes rec and write_owner(owner) stores the owner. Sets the
    // record's own links, and returns the old last record as it was read.
    template <typename Records, typename WriteOwner>
    std::optional<R> append(Records& records, Owner& owner, WriteOwner write_owner, std::int16_t last,
                            std::int16_t rec, R& record) const {
        std::optional<R> before;
        if (last == 0) {
            (owner.*set_head)(rec);
            write_owner(owner);
        } else {
            R neighbour = records.read(last);
            before = neighbour;
            (neighbour.*set_next)(rec);
            records.write(last, neighbour);
        }
        (record.*set_prev)(last);
        (record.*set_next)(0);
        return before;
    }

    // Takes the record out of its chain: its previous record (or, for the
    // first record, the owner) then points at its next one, and the next one
    // back at its previous one. change_owner(set) is called only for the
    // first record of the chain: it reads the owner, calls set(owner) and
    // writes it. The record's own links are left as they are.
    template <typename Records, typename ChangeOwner>
    void unlink(Records& records, const R& record, ChangeOwner change_owner) const {
        const std::int16_t before = (record.*prev)();
        const std::int16_t after = (record.*next)();
        if (before != 0) {
            R neighbour = records.read(before);
            (neighbour.*set_next)(after);
            records.write(before, neighbour);
        } else {
            change_owner([this, after](Owner& owner) { (owner.*set_head)(after); });
        }
        if (after != 0) {
            R neighbour = records.read(after);
            (neighbour.*set_prev)(before);
            records.write(after, neighbour);
        }
    }
};

}  // namespace qk
