// The builder's image and font steps, on a small fixture art set.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Text.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
using testing::FreshTempDir;
using testing::RunMkdata;

// The art set in the source tree. The tests hand it to the builder as input or copy it; they do
// not write into it.
const fs::path kFixture = fs::path(RZ_SOURCE_DIR) / "tests/tools/fixtures/mkdata";

// Keeps a path with spaces together as one argument on the command line that RunMkdata receives.
std::string Quote(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

// Lists the records in archive order, which the test on the archives' contents compares. The
// failed open is a non-fatal expectation because googletest's fatal ones can be used only in
// functions returning void.
std::vector<std::pair<std::string, RecordKind>> Keys(const fs::path& archive) {
    Archive a;
    EXPECT_TRUE(a.Open(archive.string())) << a.Error();
    std::vector<std::pair<std::string, RecordKind>> keys;
    for (std::size_t i = 0; i < a.Count(); ++i)
        keys.emplace_back(a.Record(i).key, a.Record(i).kind);
    return keys;
}

// Builds the fixture art once into a temporary game folder that all tests of the suite share, and
// deletes it after the last one. Tests may add files of their own, as the contact sheet does, but
// must leave the archives as built.
class MkdataFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        game_ = FreshTempDir("mkdata_fixture_game");
        const auto r =
            RunMkdata("--steps=images,fonts,archives " + Quote(kFixture) + " " + Quote(game_));
        ASSERT_EQ(r.exitCode, 0) << r.errors;
    }
    static void TearDownTestSuite() { fs::remove_all(game_); }
    static fs::path game_;
};
fs::path MkdataFixture::game_;

TEST_F(MkdataFixture, ArchivesHoldManifestImagesThenGuiThenFonts) {
    using K = RecordKind;
    // Whole lists are compared, so an extra record or a changed order fails just as a missing
    // record does.
    EXPECT_EQ(Keys(game_ / "Data/data.vrk"),
              (std::vector<std::pair<std::string, K>>{{"ball", K::Image},
                                                      {"field", K::Image},
                                                      {"PauseText", K::Font},
                                                      {"PumpDemiBoldLet", K::Font},
                                                      {"PumpDemiBoldLet-30", K::Font}}));
    EXPECT_EQ(Keys(game_ / "Data/gdata.vrk"),
              (std::vector<std::pair<std::string, K>>{{"flag", K::Image}, {"panel", K::Image}}));
    EXPECT_EQ(Keys(game_ / "Data/data1.vrk"),
              (std::vector<std::pair<std::string, K>>{{"sharetext", K::Font}}));
}

// The sheet is 64 by 32 with cells of 16, which makes 4 columns and 2 rows: eight cells for six
// patterns. Pattern 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, so its centre is at (24, 24).
TEST_F(MkdataFixture, ImageRecordCarriesSheetShapeAndStraightAlpha) {
    std::string bytes, why;
    ASSERT_TRUE(testing::ReadRecord(game_ / "Data/data.vrk", "ball", bytes));
    ImageRecord r;
    ASSERT_TRUE(DecodeImageRecord(bytes, r, why)) << why;
    EXPECT_EQ(r.cellWidth, 16u);
    EXPECT_EQ(r.cellHeight, 16u);
    EXPECT_EQ(r.visibleWidth, 12u);
    EXPECT_EQ(r.visibleHeight, 12u);
    EXPECT_EQ(r.patternCount, 6u);
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    ASSERT_TRUE(testing::DecodeRgba(r.png, w, h, px));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    // Pixels are stored row by row with four bytes for red, green, blue and alpha: (24, 24) starts
    // at byte (24 * 64 + 24) * 4 = 6240.
    auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; };
    // Pattern 0's centre: the solid circle, #c04020.
    EXPECT_EQ(at(8, 8)[0], 0xC0);
    EXPECT_EQ(at(8, 8)[1], 0x40);
    EXPECT_EQ(at(8, 8)[3], 255);
    // Pattern 5 (second row, second column) is half transparent: its colour must come out
    // un-premultiplied (#a0c020), not darkened.
    const unsigned char* half = at(24, 24);
    EXPECT_NEAR(half[3], 128, 2);
    // Left premultiplied, the red of 0xA0 = 160 would come out near 80, far outside the tolerance
    // of 3.
    EXPECT_NEAR(half[0], 0xA0, 3);
    EXPECT_NEAR(half[1], 0xC0, 3);
    // Outside the circles the sheet is clear.
    EXPECT_EQ(at(0, 0)[3], 0);
}

TEST_F(MkdataFixture, FontsCoverCp1251WithMetrics) {
    std::string bytes, why;
    ASSERT_TRUE(testing::ReadRecord(game_ / "Data/data.vrk", "PumpDemiBoldLet", bytes));
    FontRecord f;
    ASSERT_TRUE(DecodeFontRecord(bytes, f, why)) << why;
    int w = 0, h = 0;
    std::vector<unsigned char> atlas;
    ASSERT_TRUE(testing::DecodeRgba(f.png, w, h, atlas));
    EXPECT_GE(f.lineHeight, 20u);
    EXPECT_LE(f.lineHeight, 30u);
    EXPECT_LT(f.ascent, f.lineHeight);

    // A line break neither draws nor advances, while a space draws nothing but still moves the
    // pen.
    EXPECT_EQ(f.glyphs['\n'].w, 0);
    EXPECT_EQ(f.glyphs['\n'].advance, 0);
    EXPECT_EQ(f.glyphs[' '].w, 0);
    EXPECT_GT(f.glyphs[' '].advance, 0);
    const std::string cyrillic = cp1251("ДЖЯёЁ№");
    // Read as unsigned, because the Cyrillic bytes lie above 127 and a signed char would index the
    // glyph table with negative numbers.
    for (unsigned char c : std::string("A9g") + cyrillic) {
        const Glyph& g = f.glyphs[c];
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_GT(g.w, 0);
        EXPECT_GT(g.h, 0);
        EXPECT_GT(g.advance, 0);
        // Fatal, since the loop below indexes the atlas with this rectangle and would read past
        // its end.
        ASSERT_LE(g.x + g.w, w);
        ASSERT_LE(g.y + g.h, h);
        // The glyph stays on its line: from the top of the line to its bottom.
        EXPECT_GE(g.offsetY, 0);
        EXPECT_LE(g.offsetY + g.h, static_cast<int>(f.lineHeight) + 1);
        int covered = 0;
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) {
                const unsigned char* p = &atlas[(static_cast<std::size_t>(y) * w + x) * 4];
                covered += p[3] > 128;
                // The bitwise AND is 255 only if all three channels are 255, so pixels are
                // required to be pure white, the transparent ones included; the shape is carried
                // by alpha alone.
                EXPECT_EQ(p[0] & p[1] & p[2], 255);
            }
        // At least four pixels more than half opaque, so an empty or barely marked box does not
        // pass as a glyph.
        EXPECT_GT(covered, 3);
    }
    // 'g' hangs below the baseline, 'A' does not.
    EXPECT_GT(f.glyphs['g'].offsetY + f.glyphs['g'].h, static_cast<int>(f.ascent));
    EXPECT_LE(f.glyphs['A'].offsetY + f.glyphs['A'].h, static_cast<int>(f.ascent) + 1);

    std::string big;
    FontRecord f30;
    ASSERT_TRUE(testing::ReadRecord(game_ / "Data/data.vrk", "PumpDemiBoldLet-30", big));
    ASSERT_TRUE(DecodeFontRecord(big, f30, why)) << why;
    EXPECT_GT(f30.lineHeight, f.lineHeight);
    EXPECT_GT(f30.glyphs['W'].advance, f.glyphs['W'].advance);
}

TEST_F(MkdataFixture, ContactSheetShowsEveryImageAndFont) {
    const fs::path png = game_ / "sheet.png";
    // Reads the game folder that the suite has built, so it depends on the archives made in
    // SetUpTestSuite.
    const auto r = RunMkdata("--contact-sheet " + Quote(game_) + " " + Quote(png));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    int w = 0, h = 0;
    ASSERT_TRUE(testing::PngSize(testing::ReadBytes(png), w, h));
    EXPECT_EQ(w, 1600);
    EXPECT_GT(h, 300);
}

// A copy of the fixture art under a directory named data/, changed by one case.
struct BadArt {
    const char* what;
    const char* manifest;  // replaces manifest.txt
    const char* svgName;   // an extra SVG written into art/, or nullptr
    // Read only when svgName is set.
    const char* svg;
    const char* expected;  // part of the error message
};

TEST(MkdataImages, BadArtStopsTheBuildNamingTheFile) {
    const BadArt cases[] = {
        {"missing svg", "data ball\ndata ghost\n", nullptr, nullptr,
         "data/art/manifest.txt:2: no data/art/ghost.svg"},
        {"unknown archive", "data ball\ndata9 field\n", nullptr, nullptr,
         "manifest.txt:2: archive must be data or gdata"},
        {"listed twice", "data ball\n# again\ngdata ball\n", nullptr, nullptr,
         "manifest.txt:3: \"ball\" is listed twice"},
        {"extra word", "data ball field\n", nullptr, nullptr, "manifest.txt:1: expected"},
        {"no cell", "data odd\n", "odd.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
         "data-patterns=\"1\"/>",
         "data/art/odd.svg: the root <svg> needs data-cell"},
        {"too many patterns", "data odd\n", "odd.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" data-cell=\"10 10\" "
         "data-patterns=\"3\"/>",
         "data/art/odd.svg: 3 patterns do not fit a sheet of 2 x 1 cells"},
        {"visible too big", "data odd\n", "odd.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" data-cell=\"10 10\" "
         "data-patterns=\"1\" data-visible=\"12 8\"/>",
         "data-visible is larger than data-cell"},
        {"broken xml", "data odd\n", "odd.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" data-cell=\"10 10\" "
         "data-patterns=\"1\"><rect></svg>",
         "data/art/odd.svg: librsvg cannot"},
    };
    for (const BadArt& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = FreshTempDir("mkdata_badart");
        // The folder has to be called data, as several expected messages begin with data/art/.
        const fs::path data = root / "data";
        fs::create_directories(data);
        fs::copy(kFixture / "art", data / "art", fs::copy_options::recursive);
        // Opening the file empties the copied manifest, and the temporary stream closes at the end
        // of the statement, so the text is on disk before the builder runs.
        std::ofstream(data / "art/manifest.txt") << c.manifest;
        if (c.svgName) std::ofstream(data / "art" / c.svgName) << c.svg;
        const auto r = RunMkdata("--steps=images " + Quote(data) + " " + Quote(root / "game"));
        EXPECT_EQ(r.exitCode, 1);
        // A substring match, so the text around the expected part may vary; the full output is
        // shown on failure.
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace rz
