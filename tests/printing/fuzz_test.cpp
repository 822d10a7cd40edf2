// Streams of random bytes, random and truncated escape sequences, cut at
// random places and fed in random pieces: the print filter ends every one
// of them with a valid PDF. The generator is seeded, so a failing stream
// can be made again from its seed.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "printing/pdf_document.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

class MemoryFile : public ByteSink {
public:
    bool write(const unsigned char* data, std::size_t size) override {
        bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    std::string bytes;
};

// The commands of a printer, so that a good share of the random escapes
// are real ones with random (often absurd) parameters.
const char commands[] = "@x0123AN+O-GHSTpW4EFMPgC!DBlQ$\\Jj*KLYZ^(.&RtwkbX cefhiIm/sU89<#=>?:%\x0E\x0F\x19y~";

std::string random_stream(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> piece(0, 9);
    std::uniform_int_distribution<int> count(0, 40);
    std::string s;
    const int pieces = std::uniform_int_distribution<int>(1, 60)(random);
    for (int p = 0; p < pieces; ++p) {
        switch (piece(random)) {
        case 0:
        case 1:
        case 2: {  // text and the control codes of a report
            const char* text = "REPORT LINE 123  \r\n\t\b__\f";
            for (int n = count(random); n > 0; --n) s += text[std::uniform_int_distribution<int>(0, 24)(random)];
            break;
        }
        case 3:
        case 4: {  // anything at all
            for (int n = count(random); n > 0; --n) s += static_cast<char>(byte(random));
            break;
        }
        default: {  // an escape: a known command or not, then random parameters
            s += '\x1B';
            if (piece(random) < 8)
                s += commands[std::uniform_int_distribution<std::size_t>(0, sizeof commands - 2)(random)];
            else
                s += static_cast<char>(byte(random));
            for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n)
                s += static_cast<char>(piece(random) < 5 ? byte(random) : byte(random) % 4);
            break;
        }
        }
    }
    // Cut short anywhere.
    if (piece(random) < 5) s.resize(std::uniform_int_distribution<std::size_t>(0, s.size())(random));
    return s;
}

struct Rendered {
    std::string pdf;
    int pages = 0;
    bool finished = false;
};

Rendered render(const std::string& stream, std::mt19937& random) {
    Rendered out;
    MemoryFile file;
    {
        PdfDocument pdf(file, test::fonts(), letter_paper(), "fuzz");
        EscpInterpreter printer(test::fonts(), pdf);
        for (std::size_t at = 0; at < stream.size();) {
            const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 300)(random);
            printer.feed(std::string_view(stream).substr(at, n));
            at += n;
        }
        printer.finish();
        std::string error;
        out.finished = pdf.finish(error);
        out.pages = printer.pages();
    }
    out.pdf = file.bytes;
    return out;
}

bool looks_like_a_pdf(const std::string& bytes) {
    const std::size_t tail = bytes.size() > 16 ? bytes.size() - 16 : 0;
    return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", tail) != std::string::npos;
}

TEST(Fuzz, EveryRandomStreamEndsWithAPdf) {
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        std::mt19937 random(seed);
        const std::string stream = random_stream(random);
        const Rendered r = render(stream, random);
        ASSERT_TRUE(r.finished) << "seed " << seed;
        ASSERT_GE(r.pages, 1) << "seed " << seed;
        ASSERT_TRUE(looks_like_a_pdf(r.pdf)) << "seed " << seed;
    }
}

TEST(Fuzz, APdfReaderAcceptsThemWithEveryPage) {
    test::TempDir dir;
    for (unsigned seed = 1000; seed < 1012; ++seed) {
        std::mt19937 random(seed);
        const Rendered r = render(random_stream(random), random);
        const std::string path = dir / ("fuzz" + std::to_string(seed) + ".pdf");
        test::write_file(path, r.pdf);
        EXPECT_EQ(test::pdf_info(path, "Pages"), std::to_string(r.pages)) << "seed " << seed;
    }
}

TEST(Fuzz, HugeClaimsOfGraphicsDataEndWithTheInput) {
    // 65535 columns of six bytes promised, a few given; a raster image of
    // 255 rows of 65535 dots run-length packed; a user-defined character
    // set cut short.
    const std::string streams[] = {std::string("AB\x1B*\x48\xFF\xFF" "CD", 9),
                                   std::string("AB\x1B.\x01\x0A\x0A\xFF\xFF\xFF\x80", 12),
                                   std::string("AB\x1B&\x00\x00\xFF\x00\x10", 9)};
    for (const std::string& stream : streams) {
        SkippedSequences skipped;
        const std::vector<Page> pages = test::print(stream, &skipped);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(skipped.cut_short);
    }
}

TEST(Fuzz, TheProgramEndsARandomStreamWithAValidPdf) {
    test::TempDir dir;
    std::mt19937 random(77);
    std::string stream;
    for (int i = 0; i < 20; ++i) stream += random_stream(random);
    const test::RunResult r = test::run(test::qkprint_path(), {"-o", dir / "f.pdf"}, stream);
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_NE(test::pdf_info(dir / "f.pdf", "Pages"), "");
    // At most the one line on the sequences passed over.
    EXPECT_LE(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1);
}

}  // namespace
}  // namespace qk::printing
