// What the SDL canvas puts on the screen, on the software renderer.

#include <cstdlib>

#include "platform/Text.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g)
                                             << ", " << int(got.b) << "), expected (" << int(want.r)
                                             << ", " << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

class CanvasPixels : public PixelTest {
  protected:
    // "cells": three 8 x 8 patterns (red, green, blue) in a sheet of two columns, each with
    // a 4 x 4 visible part centred in its cell and a white border that must never show.
    // "quarters": 8 x 8 pixels in four coloured quarters. "ghost": green with alpha 0.
    void SetUp() override {
        PixelTest::SetUp();
        Sheet cells(16, 16, kWhite);
        cells.Fill(2, 2, 4, 4, kRed);
        cells.Fill(10, 2, 4, 4, kGreen);
        cells.Fill(2, 10, 4, 4, kBlue);
        Sheet quarters(8, 8);
        quarters.Fill(0, 0, 4, 4, kRed);
        quarters.Fill(4, 0, 4, 4, kGreen);
        quarters.Fill(4, 4, 4, 4, kBlue);
        quarters.Fill(0, 4, 4, 4, kWhite);
        Sheet ghost(4, 4, Rgba{0, 255, 0, 0});
        Sheet half(4, 4, Rgba{255, 0, 0, 128});
        ArchiveBuilder()
            .Add("cells", RecordKind::Image, ImageRecordBytes(cells, 8, 8, 4, 4, 3))
            .Add("quarters", RecordKind::Image, ImageRecordBytes(quarters, 8, 8, 8, 8, 1))
            .Add("ghost", RecordKind::Image, ImageRecordBytes(ghost, 4, 4, 4, 4, 1))
            .Add("half", RecordKind::Image, ImageRecordBytes(half, 4, 4, 4, 4, 1))
            .Open(archive, "test.vrk");
        Load(archive);
    }

    ICanvas& Canvas() { return device->Canvas(); }
    const Image* Img(const char* name) { return images->Find(name); }

    // One frame whose render event runs draw.
    template <typename F>
    void Frame(F draw, Color clear = 0) {
        device->OnRender = draw;
        device->Render(clear, true);
    }

    Archive archive;
};

TEST_F(CanvasPixels, PatternsComeFromTheirCellsAndPastTheLastDrawTheLast) {
    Frame([&] {
        for (int p = 0; p < 3; ++p) Canvas().DrawScaled(Img("cells"), p, 10.0f + 20 * p, 10, 4, 1);
        Canvas().DrawScaled(Img("cells"), 7, 100, 10, 4, 1);
        Canvas().DrawScaled(Img("cells"), -3, 120, 10, 4, 1);
    });
    EXPECT_TRUE(Near(At(11, 11), kRed));
    EXPECT_TRUE(Near(At(24, 24), kRed));  // the visible 4 x 4 only: no white border
    EXPECT_TRUE(Near(At(31, 11), kGreen));
    EXPECT_TRUE(Near(At(51, 11), kBlue));
    EXPECT_TRUE(Near(At(101, 11), kBlue));
    EXPECT_TRUE(Near(At(121, 11), kRed));
    EXPECT_TRUE(Near(At(27, 27), Rgba{0, 0, 0, 255}));  // past the drawn 16 x 16
}

TEST_F(CanvasPixels, CopyIgnoresCornerAlphaAndPictureAlpha) {
    const int zero[4] = {0, 0, 0, 0};
    Frame([&] {
        Canvas().DrawAlpha4(Img("quarters"), 0, 10, 10, zero, fxCopy);
        Canvas().DrawScaled(Img("ghost"), 0, 20, 10, 2, fxCopy);
        Canvas().FillRect(40, 10, 4, 4, MakeColor(0, 0, 255, 0), fxCopy);
        // The same with blending shows nothing.
        Canvas().DrawAlpha4(Img("quarters"), 0, 60, 10, zero, fxBlend);
        Canvas().DrawScaled(Img("ghost"), 0, 70, 10, 2, fxBlend);
        Canvas().FillRect(80, 10, 4, 4, MakeColor(0, 0, 255, 0), fxBlend);
    });
    EXPECT_TRUE(Near(At(10, 10), kRed));
    EXPECT_TRUE(Near(At(15, 15), kBlue));
    EXPECT_TRUE(Near(At(21, 11), kGreen));
    EXPECT_TRUE(Near(At(41, 11), kBlue));
    const Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(Near(At(60, 10), black));
    EXPECT_TRUE(Near(At(71, 11), black));
    EXPECT_TRUE(Near(At(81, 11), black));
}

TEST_F(CanvasPixels, BlendMixesWithWhatIsUnder) {
    Frame([&] {
        Canvas().FillRect(0, 0, 100, 100, MakeColor(255, 255, 255, 255), fxCopy);
        // Picture alpha 128 over white.
        Canvas().DrawScaled(Img("half"), 0, 10, 10, 2, fxBlend);
        // Corner alpha 64 on an opaque picture, tinted.
        Canvas().DrawColorARGB(Img("quarters"), 0, 30, 10, 8, 8, false, false,
                               MakeColor(255, 255, 255, 64), fxBlend);
        Canvas().FillRect(50, 10, 8, 8, MakeColor(0, 0, 0, 192), fxBlend);
    });
    EXPECT_TRUE(Near(At(12, 12), Rgba{255, 127, 127, 255}, 3));
    EXPECT_TRUE(Near(At(31, 11), Rgba{255, 191, 191, 255}, 3));  // red quarter
    EXPECT_TRUE(Near(At(51, 11), Rgba{63, 63, 63, 255}, 3));
}

TEST_F(CanvasPixels, MirrorAndFlipTurnThePicture) {
    Frame([&] {
        Canvas().DrawColor4(Img("quarters"), 0, 0, 0, 20, 20, false, false, ColorQuad{}, fxCopy);
        Canvas().DrawColor4(Img("quarters"), 0, 30, 0, 20, 20, true, false, ColorQuad{}, fxCopy);
        Canvas().DrawColor4(Img("quarters"), 0, 60, 0, 20, 20, false, true, ColorQuad{}, fxCopy);
        Canvas().DrawColor4(Img("quarters"), 0, 90, 0, 20, 20, true, true, ColorQuad{}, fxCopy);
    });
    // Top-left and bottom-right quarter of each drawing.
    EXPECT_TRUE(Near(At(5, 5), kRed));
    EXPECT_TRUE(Near(At(15, 15), kBlue));
    EXPECT_TRUE(Near(At(35, 5), kGreen));
    EXPECT_TRUE(Near(At(45, 15), kWhite));
    EXPECT_TRUE(Near(At(65, 5), kWhite));
    EXPECT_TRUE(Near(At(75, 15), kGreen));
    EXPECT_TRUE(Near(At(95, 5), kBlue));
    EXPECT_TRUE(Near(At(105, 15), kRed));
}

TEST_F(CanvasPixels, CornerColoursTintAndRotationTurns) {
    Frame([&] {
        Canvas().DrawColorARGB(Img("quarters"), 0, 0, 0, 20, 20, false, false,
                               MakeColor(255, 0, 0, 255), fxBlend);
        // A quarter turn clockwise puts the top-left (red) quarter at the top right.
        Canvas().DrawRotEx(Img("quarters"), 0, 60, 10, 2.5f, 2.5f, 3.14159265f / 2, false, false,
                           0xFFFFFFFF, fxCopy);
    });
    EXPECT_TRUE(Near(At(15, 5), Rgba{0, 0, 0, 255}));  // green tinted red is black
    EXPECT_TRUE(Near(At(5, 15), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(65, 5), kRed));
    EXPECT_TRUE(Near(At(55, 5), kWhite));
}

TEST_F(CanvasPixels, DrawingBeforeRenderLiesUnderTheRenderEvent) {
    // Issued before Render: a red square and a blue fill beside it.
    Canvas().DrawScaled(Img("quarters"), 0, 0, 0, 1.25f, fxCopy);
    Canvas().FillRect(30, 0, 10, 10, MakeColor(0, 0, 255, 255), fxCopy);
    EXPECT_GT(device->Canvas().Queued(), 0u);
    Frame([&] { Canvas().FillRect(0, 0, 2, 2, MakeColor(0, 255, 0, 255), fxCopy); });
    EXPECT_TRUE(Near(At(1, 1), kGreen));  // the render event's drawing is on top
    EXPECT_TRUE(Near(At(3, 3), kRed));    // the queued picture is in the frame, under it
    EXPECT_TRUE(Near(At(35, 5), kBlue));
    EXPECT_EQ(device->Canvas().Queued(), 0u);

    // The queue belongs to one frame: the next frame starts clear.
    Frame([] {});
    EXPECT_TRUE(Near(At(3, 3), Rgba{0, 0, 0, 255}));
}

TEST_F(CanvasPixels, ClearColourAndClipRectangle) {
    Frame(
        [&] {
            Canvas().SetClipRect(IntRect{0, 0, 10, 10});
            Canvas().FillRect(0, 0, 20, 20, MakeColor(255, 0, 0, 255), fxCopy);
            Canvas().SetClipRect(IntRect{0, 0, 800, 600});
        },
        MakeColor(0, 0, 255, 255));
    EXPECT_TRUE(Near(At(5, 5), kRed));
    EXPECT_TRUE(Near(At(15, 15), kBlue));
}

TEST_F(CanvasPixels, WireQuadDrawsTheOutlineOnly) {
    Frame([&] {
        Canvas().WireQuad(Quad{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}},
                          ColorQuad::All(MakeColor(255, 255, 255, 255)), fxBlend);
    });
    EXPECT_TRUE(Near(At(20, 10), kWhite));
    EXPECT_TRUE(Near(At(10, 20), kWhite));
    EXPECT_TRUE(Near(At(20, 20), Rgba{0, 0, 0, 255}));
}

TEST_F(CanvasPixels, NullOrUnknownImagesDrawNothing) {
    Image bogus;
    bogus.texture = 99;
    bogus.patternCount = 1;
    Frame([&] {
        Canvas().Draw(nullptr, 0, 0, 0, fxCopy);
        Canvas().Draw(&bogus, 0, 0, 0, fxCopy);
    });
    EXPECT_TRUE(Near(At(0, 0), Rgba{0, 0, 0, 255}));
}

class FontPixels : public PixelTest {};

TEST_F(FontPixels, DrawsCp1251TextInOneColour) {
    // Two glyphs in an 8 x 8 atlas: "Ж" (0xC6) a full 4 x 8 bar, "A" a 2 x 2 dot.
    FontRecord font;
    font.lineHeight = 10;
    font.ascent = 8;
    Sheet atlas(8, 8, Rgba{255, 255, 255, 0});
    atlas.Fill(0, 0, 4, 8, kWhite);
    atlas.Fill(4, 0, 2, 2, kWhite);
    font.glyphs[0xC6] = Glyph{0, 0, 4, 8, 1, 1, 6};
    font.glyphs['A'] = Glyph{4, 0, 2, 2, 0, 3, 3};
    font.glyphs[' '] = Glyph{0, 0, 0, 0, 0, 0, 4};
    font.png = EncodePng(atlas);
    Archive archive;
    ArchiveBuilder()
        .Add("Small", RecordKind::Font, EncodeFontRecord(font))
        .Open(archive, "fonts.vrk");
    Load(archive);

    IFont* small = fonts->Find("SMALL");
    ASSERT_NE(small, nullptr);
    const std::string text = cp1251("Ж A");
    EXPECT_FLOAT_EQ(small->TextWidth(text), 13.0f);
    EXPECT_FLOAT_EQ(small->TextHeight(text), 10.0f);
    small->SetScale(2);
    EXPECT_FLOAT_EQ(small->TextWidth(text), 26.0f);
    EXPECT_FLOAT_EQ(small->TextHeight(text), 20.0f);
    small->SetScale(1);

    device->OnRender = [&] { small->TextOut(text, 100, 100, MakeColor(255, 0, 0, 255)); };
    device->Render(0, true);
    EXPECT_TRUE(Near(At(101, 101), kRed));  // the bar, at its offset
    EXPECT_TRUE(Near(At(104, 108), kRed));
    EXPECT_TRUE(Near(At(100, 100), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(105, 101), Rgba{0, 0, 0, 255}));  // transparent atlas stays unseen
    EXPECT_TRUE(Near(At(110, 103), kRed));                // the dot after 6 + 4
    EXPECT_TRUE(Near(At(111, 104), kRed));
    EXPECT_TRUE(Near(At(112, 103), Rgba{0, 0, 0, 255}));
}

TEST_F(FontPixels, ShadedTextRunsFromTheTopColourToTheBottomColour) {
    // One glyph: a 4 x 10 bar filling the whole line.
    FontRecord font;
    font.lineHeight = 10;
    font.ascent = 8;
    Sheet atlas(8, 10, Rgba{255, 255, 255, 0});
    atlas.Fill(0, 0, 4, 10, kWhite);
    font.glyphs['I'] = Glyph{0, 0, 4, 10, 0, 0, 5};
    font.png = EncodePng(atlas);
    Archive archive;
    ArchiveBuilder()
        .Add("Bar", RecordKind::Font, EncodeFontRecord(font))
        .Open(archive, "fonts.vrk");
    Load(archive);
    IFont* bar = fonts->Find("Bar");
    ASSERT_NE(bar, nullptr);

    device->OnRender = [&] {
        bar->TextOutShaded("I", 100, 100, MakeColor(255, 0, 0, 255), MakeColor(0, 0, 255, 255));
        bar->TextOutShaded("I", 200, 100, MakeColor(255, 0, 0, 255), MakeColor(0, 0, 255, 255),
                           0.4f);
    };
    device->Render(0, true);
    const Rgba top = At(101, 100), bottom = At(101, 109);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    // Leaning: the top row moves right by 4 pixels, the foot stays.
    EXPECT_TRUE(Near(At(200, 109), At(201, 109)));
    EXPECT_TRUE(Near(At(200, 100), Rgba{0, 0, 0, 255}));
    EXPECT_GT(At(206, 100).r, 150);
}

}  // namespace
}  // namespace rz::test
