#include "printing/text_runs.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qk::printing {

namespace {

// The text strikes in reading order (line by line, left to right).
std::vector<const Strike*> text_in_reading_order(const Page& page) {
    std::vector<const Strike*> text;
    for (const Strike& s : page.strikes)
        if (s.ink == Ink::text) text.push_back(&s);
    std::stable_sort(text.begin(), text.end(),
                     [](const Strike* a, const Strike* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    return text;
}

class RunBuilder {
public:
    explicit RunBuilder(const FontSet& fonts) : fonts_(fonts) {}

    void add(const Strike& s) {
        const PlacedGlyph placed = place(fonts_, s);
        const bool same_line = last_ && last_->y == s.y;
        // The blanks before the character go to the run before it, whether
        // the character continues that run or starts one in another face.
        const bool filled = same_line && fill_to(s.x);
        if (!filled || runs_.back().key != placed.key) runs_.push_back({placed.key, {}, {}});
        append(placed, s.code);
        last_ = &s;
        end_ = s.x + s.advance;
    }

    std::vector<TextRun> take() { return std::move(runs_); }

private:
    void append(const PlacedGlyph& placed, std::uint8_t code) {
        runs_.back().glyphs.push_back(placed.glyph);
        cp437::append_utf8(runs_.back().utf8, cp437::to_unicode(code));
    }

    // Fills the blank places from the end of the current run to x with
    // spaces, when x lies a whole number of the run's places further on
    // (a fixed pitch); false, filling nothing, otherwise.
    bool fill_to(std::int32_t x) {
        const std::int32_t gap = x - end_;
        if (gap < 0 || (last_->style & style::proportional) || gap % last_->advance != 0) return false;
        for (std::int32_t at = end_; at < x; at += last_->advance) {
            append(place(fonts_, *last_, ' ', at), ' ');
            end_ = at + last_->advance;
        }
        return true;
    }

    const FontSet& fonts_;
    std::vector<TextRun> runs_;
    const Strike* last_ = nullptr;
    std::int32_t end_ = 0;
};

}  // namespace

std::vector<TextRun> text_runs(const Page& page, const FontSet& fonts) {
    RunBuilder builder(fonts);
    for (const Strike* s : text_in_reading_order(page)) builder.add(*s);
    return builder.take();
}

}  // namespace qk::printing
