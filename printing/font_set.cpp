/*
 * Finds the eight drawing faces through fontconfig and fills a table of glyph indices and advances
 * for each, so that drawing and measuring later only read arrays. Loading goes face by face: a
 * pattern is matched and checked, cairo makes a scaled font of it at the printer's character
 * height, and the 256 codes are looked up through Unicode. One face that fails ends the whole
 * load, so a caller holds either a full set or none. The caches of cairo and fontconfig are
 * process-wide and are given back separately, last of all.
 */
#include "printing/font_set.h"

#include <cairo-ft.h>

#include <cmath>
#include <cstring>

#include "platform/cp437.h"

namespace qk::printing {

namespace {

// A pattern can list several names for one font, so each is compared, exactly and with case, until
// the index runs past the last.
bool has_family(FcPattern* pattern, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

// The value is left untouched when the pattern has no such integer, so the default set beforehand
// is returned.
int integer_of(FcPattern* pattern, const char* object, int otherwise) {
    int value = otherwise;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// The face fontconfig gives for the request, if it is really the one asked
// for: a fallback face of other metrics would misplace every column.
PatternHandle match_face(const char* family, bool bold, bool oblique) {
    PatternHandle want(FcPatternCreate());
    if (!want) return nullptr;
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(want.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want.get(), FC_SLANT, oblique ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddInteger(want.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the user's configuration,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    PatternHandle match(FcFontMatch(nullptr, want.get(), &result));
    // Fontconfig answers with the nearest font it has, even of another family, so a result alone
    // proves nothing.
    if (!match || !has_family(match.get(), family)) return nullptr;
    const int weight = integer_of(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int slant = integer_of(match.get(), FC_SLANT, FC_SLANT_ROMAN);
    const int width = integer_of(match.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    // Any slant but roman counts as oblique, so an italic face will do; a request for bold that
    // yields only a regular weight is refused.
    if ((weight >= FC_WEIGHT_BOLD) != bold || (slant != FC_SLANT_ROMAN) != oblique || width != FC_WIDTH_NORMAL)
        return nullptr;
    // The outlines as designed, unhinted: the same shapes on paper and in
    // a preview of any resolution.
    FcPatternDel(match.get(), FC_HINTING);
    // Adding appends to the property's list of values, hence the deletion first: an older value
    // would otherwise stay in front and be the one read.
    FcPatternAddBool(match.get(), FC_HINTING, FcFalse);
    return match;
}

std::string face_name(const char* family, bool bold, bool oblique) {
    std::string name = family;
    if (bold) name += " Bold";
    if (oblique) name += " Oblique";
    return name;
}

}  // namespace

// Cairo goes first because its font caches can hold fontconfig patterns, which must be released
// before fontconfig shuts down.
void release_font_caches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// Gives the index into faces_: emphasized and proportional make 1 | 4 = 5, the face that width()
// reads for emphasized text.
int FontSet::face_number(std::uint16_t style_bits) {
    return ((style_bits & style::emphasized) ? 1 : 0) | ((style_bits & style::italic) ? 2 : 0) |
           ((style_bits & style::proportional) ? 4 : 0);
}

std::unique_ptr<FontSet> FontSet::load(std::string& error) {
    std::unique_ptr<FontSet> fonts(new FontSet);
    for (int number = 0; number < 8; ++number)
        if (!fonts->load_face(number, error)) return nullptr;
    return fonts;
}

bool FontSet::load_face(int number, std::string& error) {
    const bool bold = number & 1;
    const bool oblique = number & 2;
    const char* family = (number & 4) ? proportional_family : mono_family;
    Face& f = faces_[static_cast<std::size_t>(number)];
    f.pattern = match_face(family, bold, oblique);
    if (!f.pattern) {
        error = "the font " + face_name(family, bold, oblique) + " is not installed (Debian package fonts-dejavu-core)";
        return false;
    }
    f.face.reset(cairo_ft_font_face_create_for_pattern(f.pattern.get()));
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, em_points, em_points);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // Advances as designed, not rounded to whole points.
    FontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    // Cairo returns an object in an error state rather than null, so the status is what tells
    // failure, including one carried over from the face.
    ScaledFontHandle scaled(cairo_scaled_font_create(f.face.get(), &size, &identity, options.get()));
    if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot load the font " + face_name(family, bold, oblique);
        return false;
    }
    for (int code = 0; code < 256; ++code) {
        std::string utf8;
        cp437::append_utf8(utf8, cp437::to_unicode(static_cast<std::uint8_t>(code)));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // With a null glyph pointer cairo allocates the array itself, so it is freed on every
        // round. A code that fails here keeps glyph 0 and width 0.
        if (cairo_scaled_font_text_to_glyphs(scaled.get(), 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                             &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(scaled.get(), glyphs, 1, &extents);
            f.glyphs[static_cast<std::size_t>(code)] = glyphs[0].index;
            // One character of the regular face stands for the monospaced advance: 6.6 points at
            // an em of 11 would give 0.6.
            if (number == 0 && code == 'M') mono_advance_ = extents.x_advance / em_points;
            // Points become 1/360 inch: 6.6 points * 360 / 72 = 33 units.
            f.widths[static_cast<std::size_t>(code)] =
                static_cast<int>(std::lround(extents.x_advance * units_per_inch / 72.0));
        }
        cairo_glyph_free(glyphs);
    }
    return true;
}

int FontSet::width(std::uint8_t code, bool emphasized) const { return faces_[emphasized ? 5 : 4].widths[code]; }

}  // namespace qk::printing
