#include "printing/overprint.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace qk::printing {

namespace {

// One place on a line and what was struck there so far.
struct Place {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    int glyph = -1;       // the first strike that is neither a space nor an underscore
    int underscore = -1;  // the first underscore
    bool blank = false;   // a space was printed here
    int owner = -1;       // the strike that carries the text now

    int text_strike() const { return glyph >= 0 ? glyph : blank ? -1 : underscore; }
};

bool overlaps(const Place& place, const Strike& s) {
    const int overlap = std::min(place.x1, s.x + s.advance) - std::max(place.x0, s.x);
    const int narrower = std::min(place.x1 - place.x0, s.advance);
    return overlap > 0 && 2 * overlap >= narrower;
}

using Line = std::map<std::int32_t, Place>;  // places by their left edge

Place& place_of(Line& line, const Strike& s, int widest) {
    for (auto it = line.lower_bound(s.x - widest); it != line.end() && it->first < s.x + s.advance; ++it)
        if (overlaps(it->second, s)) return it->second;
    Place fresh;
    fresh.x0 = s.x;
    fresh.x1 = s.x + s.advance;
    return line.emplace(s.x, fresh).first->second;
}

}  // namespace

void settle_overprints(Page& page) {
    std::unordered_map<std::int32_t, Line> lines;
    int widest = 0;
    for (std::size_t i = 0; i < page.strikes.size(); ++i) {
        Strike& s = page.strikes[i];
        widest = std::max(widest, s.advance);
        Place& place = place_of(lines[s.y], s, widest);
        const int index = static_cast<int>(i);
        if (s.ink == Ink::blank) {
            place.blank = true;
        } else {
            if (s.code == '_') {
                if (place.underscore < 0) place.underscore = index;
            } else if (place.glyph < 0) {
                place.glyph = index;
            }
            s.ink = Ink::overprint;
        }
        const int owner = place.text_strike();
        if (owner == place.owner) continue;
        if (place.owner >= 0) page.strikes[static_cast<std::size_t>(place.owner)].ink = Ink::overprint;
        if (owner >= 0) page.strikes[static_cast<std::size_t>(owner)].ink = Ink::text;
        place.owner = owner;
    }
}

}  // namespace qk::printing
