// The type styles as drawn: a small sheet with one line a style, compared
// pixel by pixel with a stored picture (tests/printing/golden/styles.png),
// within a small tolerance for the anti-aliasing of another cairo or
// FreeType version.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "printing/png_preview.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

// A strip of paper as wide as letter and tall enough for the sample.
Paper strip() { return {"strip", 612, 100}; }

constexpr double dpi = 100;

std::string sample_stream(bool with_bold) {
    std::string s = "\x1B@";
    s += "Plain pica 10 cpi  0123456789  \xC9\xCD\xCD\xCB\xCD\xCD\xBB \xDA\xC4\xC2\xC4\xBF\r\n";
    s += with_bold ? "\x1B" "EEmphasized bold\x1B" "F" : "Emphasized bold";
    s += "  \x1BGDouble strike\x1BH  \xBA\xB0\xB1\xB2\xDB\xBA \xB3\xC5\xB3\r\n";
    s += "\x1BW1Double width\x1BW0  \x0F" "Condensed, seventeen characters an inch\x12\r\n";
    s += std::string("\x1B-\x01Underlined text\x1B-\x00", 21) + "  \x1B" "4Italic\x1B" "5  \x1BMElite 12 cpi\x1BP\r\n";
    s += "OVERPRINTED HEADING | RULE\r" + std::string(40, '_') + "\r\n";
    s += std::string("H\x1BS\x01" "2\x1BTO  x\x1BS\x00" "2\x1BT  ", 19) + "\x1Bp1Proportional spacing\x1Bp0\f";
    return s;
}

SurfaceHandle sample_image(bool with_bold) {
    const std::vector<Page> pages = test::print(sample_stream(with_bold));
    EXPECT_EQ(pages.size(), 1u);
    return page_image(pages.at(0), test::fonts(), strip(), dpi);
}

// The pixels whose grey differs by more than a quarter of the scale.
int differing_pixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return width * height;
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    const int stride_a = cairo_image_surface_get_stride(a);
    const int stride_b = cairo_image_surface_get_stride(b);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto* ca = pa + y * stride_a + 4 * x;
            const auto* cb = pb + y * stride_b + 4 * x;
            const int grey_a = (ca[0] + ca[1] + ca[2]) / 3;
            const int grey_b = (cb[0] + cb[1] + cb[2]) / 3;
            if (std::abs(grey_a - grey_b) > 64) ++differing;
        }
    }
    return differing;
}

int inked_pixels(cairo_surface_t* image) {
    const SurfaceHandle white(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image),
                                                         cairo_image_surface_get_height(image)));
    const ContextHandle cr(cairo_create(white.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    return differing_pixels(image, white.get());
}

std::string golden_path() {
    return (std::filesystem::path(__FILE__).parent_path() / "golden" / "styles.png").string();
}

TEST(StylesPicture, MatchesTheStoredOneWithinASmallTolerance) {
    const SurfaceHandle image = sample_image(true);
    if (std::getenv("QK_UPDATE_GOLDEN")) {
        ASSERT_EQ(cairo_surface_write_to_png(image.get(), golden_path().c_str()), CAIRO_STATUS_SUCCESS);
    }
    const SurfaceHandle stored(cairo_image_surface_create_from_png(golden_path().c_str()));
    ASSERT_EQ(cairo_surface_status(stored.get()), CAIRO_STATUS_SUCCESS) << golden_path();
    const int ink = inked_pixels(stored.get());
    ASSERT_GT(ink, 5000);  // the stored picture shows the sample
    // At most one in fifty of the inked pixels may differ.
    EXPECT_LE(differing_pixels(image.get(), stored.get()), ink / 50);
}

TEST(StylesPicture, ToleratesNoMissingStyle) {
    // The same sample with one word not in bold must fail the comparison:
    // the tolerance is far below what one style changes.
    const SurfaceHandle stored(cairo_image_surface_create_from_png(golden_path().c_str()));
    ASSERT_EQ(cairo_surface_status(stored.get()), CAIRO_STATUS_SUCCESS);
    const SurfaceHandle plain = sample_image(false);
    EXPECT_GT(differing_pixels(plain.get(), stored.get()), inked_pixels(stored.get()) / 50);
}

TEST(StylesPicture, TheProgramsPreviewIsThePageImage) {
    test::TempDir dir;
    const test::RunResult r =
        test::run(test::qkprint_path(), {"--png", dir / "p", "--paper", "letter"}, sample_stream(true));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const SurfaceHandle preview(cairo_image_surface_create_from_png((dir / "p-001.png").c_str()));
    ASSERT_EQ(cairo_surface_status(preview.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(preview.get()), 816);  // 8.5 inches at 96 dots an inch
    EXPECT_EQ(cairo_image_surface_get_height(preview.get()), 1056);
    const std::vector<Page> pages = test::print(sample_stream(true));
    const SurfaceHandle expected = page_image(pages.at(0), test::fonts(), letter_paper(), 96);
    EXPECT_EQ(differing_pixels(preview.get(), expected.get()), 0);
}

}  // namespace
}  // namespace qk::printing
