// The SDL canvas on the software renderer into a window's own format (XRGB8888): textures
// in the target's format, patterns scaled once and kept, and every frame the same to the
// pixel as SDL's own scaling and blending give it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontList.h"
#include "platform/sdl/SdlImageList.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

TEST(SdlCanvasFormat, TexturesTakeTheColourLayoutOfTheTargetWithAlpha) {
    const struct {
        std::uint32_t target, texture;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32},
        {SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_RGBA8888},
        {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_ARGB8888},  // no 32-bit layout to follow
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlCanvas::TextureFormatFor(c.target), c.texture)
            << SDL_GetPixelFormatName(c.target);
}

TEST(SdlCanvasFormat, RgbaPixelsConvertToEveryTextureFormat) {
    for (std::uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                 SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) {
        std::vector<std::uint8_t> pixels = {10, 20, 30, 40, 250, 0, 5, 255};
        ASSERT_TRUE(SdlCanvas::ConvertRgba(format, pixels));
        const SDL_PixelFormat* f = SDL_AllocFormat(format);
        for (int i = 0; i < 2; ++i) {
            Uint32 word;
            std::memcpy(&word, &pixels[std::size_t(i) * 4], 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(word, f, &r, &g, &b, &a);
            EXPECT_EQ((std::vector<int>{r, g, b, a}), i == 0 ? (std::vector<int>{10, 20, 30, 40})
                                                             : (std::vector<int>{250, 0, 5, 255}))
                << SDL_GetPixelFormatName(format);
        }
        SDL_FreeFormat(const_cast<SDL_PixelFormat*>(f));
    }
}

// While it stands, SDL is refused any one allocation above a bound, and the largest it asked
// for is kept: what a quad costs SDL in memory, without spending it.
class SdlAllocationBound {
  public:
    explicit SdlAllocationBound(std::size_t bound) {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        bound_ = bound;
        largest_ = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~SdlAllocationBound() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationBound(const SdlAllocationBound&) = delete;
    SdlAllocationBound& operator=(const SdlAllocationBound&) = delete;
    static std::size_t Largest() { return largest_; }

  private:
    static bool Allowed(std::size_t bytes) {
        largest_ = std::max(largest_, bytes);
        return bytes <= bound_;
    }
    static void* Malloc(std::size_t n) { return Allowed(n) ? malloc_(n) : nullptr; }
    static void* Calloc(std::size_t n, std::size_t size) {
        return Allowed(n * size) ? calloc_(n, size) : nullptr;
    }
    static void* Realloc(void* p, std::size_t n) { return Allowed(n) ? realloc_(p, n) : nullptr; }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::size_t bound_ = 0, largest_ = 0;
};

// A device on an 800 x 600 surface with a few pictures: in a window's format (XRGB8888) and
// in the golden frames' (RGBA).
class WindowFormatCanvas : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    void SetUp() override { Start(800, 600); }
    // The device and its pictures on a surface of width x height.
    void Start(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, GetParam());
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        device = SdlDevice::ForSurface(surface);
        ASSERT_TRUE(device->Initialize()) << device->Error();
        images = std::make_unique<SdlImageList>(device->Canvas());
        // "soldier": four 37 x 51 patterns with a 33 x 47 visible part, in a sheet of odd
        // width, every pixel its own colour and a ragged alpha edge; "back": opaque, 200 x 150.
        Sheet soldier(4 * 37, 51);
        for (int y = 0; y < 51; ++y)
            for (int x = 0; x < 4 * 37; ++x)
                soldier.Fill(x, y, 1, 1,
                             Rgba{std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x ^ y),
                                  std::uint8_t((x + y) % 9 == 0 ? 0 : 128 + (x * y) % 128)});
        Sheet back(200, 150);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                back.Fill(x, y, 1, 1,
                          Rgba{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), 255});
        ArchiveBuilder()
            .Add("soldier", RecordKind::Image, ImageRecordBytes(soldier, 37, 51, 33, 47, 4))
            .Add("back", RecordKind::Image, ImageRecordBytes(back, 200, 150, 200, 150, 1))
            .Open(archive, "test.vrk");
        std::string error;
        ASSERT_TRUE(images->LoadFromArchive(archive, error)) << error;
    }
    void TearDown() override {
        images.reset();
        device.reset();
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }

    SdlCanvas& Canvas() { return device->Canvas(); }
    const Image* Img(const char* name) { return images->Find(name); }
    // An opaque picture of w x h whose every pixel names its place: x and y in red and green,
    // their high bits in blue.
    const Image* PlacePicture(const char* name, int w, int h) {
        Sheet sheet(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.Fill(x, y, 1, 1,
                           Rgba{std::uint8_t(x), std::uint8_t(y),
                                std::uint8_t((x >> 8) | ((y >> 8) << 4)), 255});
        Archive& archive = pictures.emplace_back();
        ArchiveBuilder()
            .Add(name, RecordKind::Image, ImageRecordBytes(sheet, w, h, w, h, 1))
            .Open(archive, std::string(name) + ".vrk");
        std::string error;
        EXPECT_TRUE(images->LoadFromArchive(archive, error)) << error;
        return Img(name);
    }
    // The place a pixel of a place picture names.
    static std::pair<int, int> PlaceOf(const Rgba& c) {
        return {c.r | ((c.b & 15) << 8), c.g | ((c.b >> 4) << 8)};
    }

    template <typename F>
    std::vector<std::uint8_t> Frame(F draw) {
        device->OnRender = draw;
        device->Render(MakeColor(20, 40, 60, 255), true);
        device->Flip();
        SDL_RenderFlush(device->Renderer());
        std::vector<std::uint8_t> pixels(std::size_t(surface->pitch) * surface->h);
        std::memcpy(pixels.data(), surface->pixels, pixels.size());
        return pixels;
    }
    // How two frames part: empty when alike, else how many bytes differ and the first pixel.
    std::string Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t differing = 0, firstAt = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && differing++ == 0) firstAt = i;
        if (differing == 0) return {};
        return std::to_string(differing) + " bytes differ, first at pixel " +
               std::to_string((firstAt % surface->pitch) / 4) + "," +
               std::to_string(firstAt / surface->pitch);
    }
    Rgba At(const std::vector<std::uint8_t>& frame, int x, int y) {
        Uint32 word;
        std::memcpy(&word, &frame[std::size_t(y) * surface->pitch + std::size_t(x) * 4], 4);
        Rgba c;
        SDL_GetRGB(word, surface->format, &c.r, &c.g, &c.b);
        return c;
    }

    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<SdlImageList> images;
    Archive archive;
    std::deque<Archive> pictures;
};

TEST_P(WindowFormatCanvas, PicturesKeepTheirColoursInTheTargetsOwnFormat) {
    EXPECT_EQ(Canvas().TextureFormat(), GetParam() == SDL_PIXELFORMAT_RGB888
                                            ? Uint32{SDL_PIXELFORMAT_ARGB8888}
                                            : Uint32{SDL_PIXELFORMAT_RGBA32});
    const auto frame = Frame([&] { Canvas().Draw(Img("back"), 0, 100, 100, fxCopy); });
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 10}, {57, 149}}) {
        const Rgba c = At(frame, 100 + x, 100 + y);
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{x, y, std::uint8_t(x + y)}))
            << x << "," << y;
    }
}

TEST_P(WindowFormatCanvas, AnOpaquePictureBlendedUntintedLeavesItsOwnPixels) {
    const auto frame = Frame([&] {
        Canvas().Draw(Img("soldier"), 0, 0, 0, fxBlend);
        Canvas().Draw(Img("back"), 0, 0, 0, fxBlend);
    });
    for (const auto& [x, y] : {std::pair{0, 0}, {20, 30}, {199, 149}}) {
        const Rgba c = At(frame, x, y);
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{x, y, std::uint8_t(x + y)}));
    }
}

// Every way the game draws a pattern: scaled down and up, at fractional places, over the
// target's edges, cut by a clip rectangle, tinted and faded, copied and blended.
void DrawEverything(SdlCanvas& canvas, const Image* soldier, const Image* back) {
    canvas.Draw(back, 0, 600, 450, fxBlend);
    canvas.DrawScaled(back, 0, 0, 0, 4.0f, fxCopy);
    canvas.DrawScaled(back, 0, 17.5f, 300.25f, 0.58f, fxBlend);
    int i = 0;
    for (float scale : {0.58f, 0.78f, 0.54f, 1.0f, 1.7f, 0.3333f})
        for (float x : {30.0f, 101.5f, 202.75f, -9.5f, 780.2f})
            for (float y : {40.0f, 140.25f, 573.6f, -20.0f}) {
                const int pattern = i % 4;
                const Color tints[] = {0xFFFFFFFF, MakeColor(0, 0, 0, 100),
                                       MakeColor(255, 200, 90, 180), MakeColor(255, 255, 255, 120)};
                const Color tint = tints[i % 4];
                const float w = 33 * scale, h = 47 * scale;
                canvas.DrawColorARGB(soldier, pattern, x + i % 7, y, w, h, false, false, tint,
                                     i % 5 == 0 ? fxCopy : fxBlend);
                ++i;
            }
    canvas.SetClipRect(IntRect{300, 200, 420, 330});
    for (float x : {280.0f, 310.5f, 400.25f}) canvas.DrawScaled(soldier, 1, x, 290, 0.78f, fxBlend);
    canvas.SetClipRect(IntRect{0, 0, 800, 600});
    canvas.DrawColorARGB(soldier, 2, 500, 100, 33 * 0.58f, 47 * 0.58f, true, false, 0xFFFFFFFF,
                         fxBlend);
    canvas.FillRect(650, 20, 37.5f, 12.25f, MakeColor(200, 10, 10, 140), fxBlend);
}

TEST_P(WindowFormatCanvas, PatternsScaledOnceAndKeptAndBlendedHereGiveTheFrameSdlDraws) {
    for (bool antialias : {true, false}) {
        SCOPED_TRACE(antialias ? "linear" : "nearest");
        Canvas().SetAntialias(antialias);
        Canvas().SetPrescaling(false);
        Canvas().SetDirectBlending(false);
        const auto bySdl = Frame([&] { DrawEverything(Canvas(), Img("soldier"), Img("back")); });
        EXPECT_EQ(Canvas().PrescaledCount(), 0u);
        Canvas().SetPrescaling(true);
        Canvas().SetDirectBlending(true);
        const auto first = Frame([&] { DrawEverything(Canvas(), Img("soldier"), Img("back")); });
        const std::size_t runs = Canvas().PrescaleRuns();
        EXPECT_GT(Canvas().PrescaledCount(), 20u);
        const auto again = Frame([&] { DrawEverything(Canvas(), Img("soldier"), Img("back")); });
        EXPECT_EQ(Canvas().PrescaleRuns(), runs) << "the second frame scaled again";
        for (const auto* frame : {&first, &again}) {
            EXPECT_EQ(Difference(*frame, bySdl), "");
        }
    }
}

TEST_P(WindowFormatCanvas, BlendingHereMatchesSdlForEveryAlphaAndTintOverEveryColour) {
    // A 256 x 256 picture: alpha down the rows, colour across; over a target of every colour.
    Sheet sheet(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.Fill(
                x, y, 1, 1,
                Rgba{std::uint8_t(x), std::uint8_t(255 - x), std::uint8_t(x * 3), std::uint8_t(y)});
    Archive ramp;
    ArchiveBuilder()
        .Add("ramp", RecordKind::Image, ImageRecordBytes(sheet, 256, 256, 256, 256, 1))
        .Open(ramp, "ramp.vrk");
    std::string error;
    ASSERT_TRUE(images->LoadFromArchive(ramp, error)) << error;
    const auto draw = [&] {
        Canvas().DrawScaled(Img("back"), 0, 0, 0, 4.0f, fxCopy);
        Canvas().Draw(Img("ramp"), 0, 3, 1, fxBlend);  // odd places: rows not in fours
        Canvas().Draw(Img("ramp"), 0, 401, 300, fxBlend);
        Canvas().Draw(Img("ramp"), 0, 650, 450, fxBlend);  // cut by the target's edges
        // Tinted and faded, as shadows and texts are.
        for (const Color tint : {MakeColor(0, 0, 0, 100), MakeColor(255, 200, 90, 180),
                                 MakeColor(255, 255, 255, 7), MakeColor(17, 255, 255, 255)})
            Canvas().DrawColorARGB(Img("ramp"), 0, 100 + float(ColorRed(tint)), 250, 256, 256,
                                   false, false, tint, fxBlend);
    };
    Canvas().SetDirectBlending(false);
    const auto bySdl = Frame(draw);
    Canvas().SetDirectBlending(true);
    EXPECT_TRUE(Frame(draw) == bySdl);
}

// A screen's background: an opaque picture over the whole frame, copied or blended, tinted
// or not, or not quite covering it; then patterns over it, or the next frame only cleared.
TEST_P(WindowFormatCanvas, AWholeFrameBackgroundDrawnHereGivesTheFrameSdlDraws) {
    Sheet sheet(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            sheet.Fill(x, y, 1, 1,
                       Rgba{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 255});
    Archive wide;
    ArchiveBuilder()
        .Add("wide", RecordKind::Image, ImageRecordBytes(sheet, 800, 600, 800, 600, 1))
        .Open(wide, "wide.vrk");
    std::string error;
    ASSERT_TRUE(images->LoadFromArchive(wide, error)) << error;
    struct Case {
        const char* what;
        float x, y;
        Color tint;
        std::uint32_t effect;
        IntRect clip;
    };
    const IntRect whole{0, 0, 800, 600};
    const Case cases[] = {
        {"copied", 0, 0, 0xFFFFFFFF, fxCopy, whole},
        {"blended", 0, 0, 0xFFFFFFFF, fxBlend, whole},
        {"copied tinted", 0, 0, MakeColor(200, 100, 50, 255), fxCopy, whole},
        {"blended tinted", 0, 0, MakeColor(200, 100, 50, 255), fxBlend, whole},
        {"faded", 0, 0, MakeColor(255, 255, 255, 128), fxBlend, whole},
        {"a pixel right", 1, 0, 0xFFFFFFFF, fxCopy, whole},
        {"half a pixel down", 0, 0.5f, 0xFFFFFFFF, fxCopy, whole},
        {"clipped", 0, 0, 0xFFFFFFFF, fxCopy, IntRect{10, 20, 700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&] {
            Canvas().SetClipRect(c.clip);
            Canvas().DrawColorARGB(Img("wide"), 0, c.x, c.y, 800, 600, false, false, c.tint,
                                   c.effect);
            Canvas().SetClipRect(whole);
            Canvas().DrawScaled(Img("back"), 0, 300.5f, 200, 0.78f, fxBlend);
            Canvas().Draw(Img("back"), 0, -50, 500, fxCopy);
            Canvas().Draw(Img("soldier"), 1, 40, 30, fxBlend);
        };
        Canvas().SetDirectBlending(false);
        const auto bySdl = Frame(draw);
        const auto clearedBySdl = Frame([] {});
        Canvas().SetDirectBlending(true);
        // Over a frame that left no pixel as the clear makes it.
        Frame([&] { Canvas().Draw(Img("wide"), 0, 0, 0, fxCopy); });
        const auto here = Frame(draw);
        EXPECT_TRUE(here == bySdl);
        EXPECT_TRUE(Frame([] {}) == clearedBySdl) << "the next frame, only cleared";
    }
    Canvas().SetDirectBlending(true);
    Frame([&] { Canvas().Draw(Img("wide"), 0, 0, 0, fxCopy); });
    const auto shifted = Frame([&] { Canvas().Draw(Img("wide"), 0, 1, 0, fxCopy); });
    const Rgba left = At(shifted, 0, 300), next = At(shifted, 1, 300);
    EXPECT_EQ((std::vector<int>{left.r, left.g, left.b}), (std::vector<int>{20, 40, 60}));
    EXPECT_EQ((std::vector<int>{next.r, next.g, next.b}), (std::vector<int>{0, 44, 44}));
}

TEST_P(WindowFormatCanvas, KeptPatternsStayWithinTheirMemoryBound) {
    const auto draw = [&] {
        // Distinct sizes of a big picture, far more than the bound holds at once.
        for (int s = 0; s < 120; ++s)
            Canvas().DrawColorARGB(Img("back"), 0, 0, 0, 300 + s, 200 + s, false, false, 0xFFFFFFFF,
                                   fxBlend);
    };
    Canvas().SetPrescaling(false);
    Canvas().SetDirectBlending(false);
    const auto bySdl = Frame(draw);
    Canvas().SetPrescaling(true);
    Canvas().SetDirectBlending(true);
    const auto kept = Frame(draw);
    EXPECT_LE(Canvas().PrescaledBytes(), SdlCanvas::kPrescaleBudget);
    EXPECT_GT(Canvas().PrescaleRuns(), Canvas().PrescaledCount()) << "nothing was let go";
    EXPECT_TRUE(kept == bySdl);
}

// Turned, scaled, tinted and faded patterns, as the particles draw them, and free quadrangles
// with a colour per corner, at random over the target's edges and cut by random clip
// rectangles: the frame drawn here is the one SDL's own triangles give.
TEST_P(WindowFormatCanvas, TurnedPatternsDrawnHereGiveTheFrameSdlDraws) {
    RandomDraws pick(20260101u);
    const float pi = 3.14159265f;
    const float turns[] = {0, pi / 2, pi, 3 * pi / 2, 1e-7f, -1e-7f, pi / 2 + 1e-6f, 0.001f};
    const Image* soldier = Img("soldier");
    const Image* back = Img("back");
    for (int frame = 0; frame < 24; ++frame) {
        std::vector<std::function<void()>> draws;
        for (int i = 0; i < 160; ++i) {
            const float x = pick.Uniform(-80, 880), y = pick.Uniform(-80, 680);
            const float angle = pick.Below(4) == 0 ? turns[pick.Below(8)] : pick.Uniform(-7, 7);
            const float scale =
                pick.Below(10) == 0 ? pick.Uniform(0, 0.1f) : pick.Uniform(0.05f, 3);
            const Color tint = pick.Below(4) == 0 ? 0xFFFFFFFF : pick.Colour();
            const std::uint32_t effect = pick.Below(6) == 0 ? fxCopy : fxBlend;
            const int pattern = pick.Below(4);
            const IntRect clip = pick.Below(3) != 0
                                     ? IntRect{0, 0, 800, 600}
                                     : IntRect{pick.Below(500) - 50, pick.Below(400) - 50,
                                               pick.Below(600) + 250, pick.Below(500) + 150};
            const int kind = pick.Below(8);
            const bool huge = pick.Below(12) == 0;
            ColorQuad corners;
            for (Color& c : corners.c) c = pick.Colour();
            Quad free;
            for (auto& p : free.p) p = {x + pick.Uniform(-60, 60), y + pick.Uniform(-60, 60)};
            draws.push_back([=, this] {
                ICanvas& canvas = Canvas();
                canvas.SetClipRect(clip);
                if (kind < 4)
                    canvas.DrawRot(soldier, pattern, x, y, angle, scale, tint, effect);
                else if (kind == 4)
                    // Now and then one far larger than the screen.
                    canvas.DrawRotEx(back, 0, x, y, huge ? 12 * scale : scale, scale * 0.7f, angle,
                                     true, false, tint, effect);
                else if (kind == 5)
                    canvas.DrawMap4(soldier, pattern, free, kind % 2 == 0, false, corners, effect);
                else if (kind == 6)
                    canvas.FillQuad(free, corners, effect);
                else
                    canvas.DrawColor4(
                        soldier, pattern, x, y, 33 * scale, 47 * scale, false, true,
                        ColorQuad{{corners.c[0], corners.c[0], corners.c[2], corners.c[2]}},
                        effect);
            });
        }
        const auto draw = [&] {
            Canvas().DrawScaled(back, 0, 0, 0, 4.0f, fxCopy);
            for (const auto& d : draws) d();
            Canvas().SetClipRect(IntRect{0, 0, 800, 600});
        };
        Canvas().SetDirectBlending(false);
        const auto bySdl = Frame(draw);
        Canvas().SetDirectBlending(true);
        const std::size_t before = Canvas().TriangleQuads();
        const auto here = Frame(draw);
        EXPECT_GT(Canvas().TriangleQuads(), before + 80) << "frame " << frame;
        ASSERT_EQ(Difference(here, bySdl), "") << "frame " << frame;
    }
}

// Shaded text as the menus draw it, a colour at the top of each glyph and another at its
// foot, upright and leaning, at any scale and place, cut by clip rectangles: the frame drawn
// here is the one SDL's own triangles give.
TEST_P(WindowFormatCanvas, ShadedTextDrawnHereGivesTheFrameSdlDraws) {
    // Sixteen glyphs of 3 to 14 x 5 to 18 pixels with soft edges, at varied offsets.
    RandomDraws pick(20260102u);
    FontRecord font;
    font.lineHeight = 20;
    font.ascent = 16;
    Sheet atlas(128, 64, Rgba{255, 255, 255, 0});
    for (int g = 0; g < 16; ++g) {
        const int w = 3 + pick.Below(12), h = 5 + pick.Below(14);
        const int x = (g % 8) * 16, y = (g / 8) * 32;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                atlas.Fill(x + px, y + py, 1, 1,
                           Rgba{255, 255, 255,
                                std::uint8_t(px == 0 || py == 0 ? pick.Below(128)
                                                                : 128 + pick.Below(128))});
        font.glyphs[std::size_t('a' + g)] = Glyph{std::int16_t(x),
                                                  std::int16_t(y),
                                                  std::int16_t(w),
                                                  std::int16_t(h),
                                                  std::int16_t(pick.Below(3)),
                                                  std::int16_t(pick.Below(20 - h)),
                                                  std::int16_t(w + 1)};
    }
    font.png = EncodePng(atlas);
    Archive archive;
    ArchiveBuilder().Add("Menu", RecordKind::Font, EncodeFontRecord(font)).Open(archive, "f.vrk");
    SdlFontList fonts(Canvas());
    std::string error;
    ASSERT_TRUE(fonts.LoadFromArchive(archive, error)) << error;
    IFont* menu = fonts.Find("Menu");
    ASSERT_NE(menu, nullptr);

    for (int frame = 0; frame < 12; ++frame) {
        std::vector<std::function<void()>> draws;
        for (int i = 0; i < 60; ++i) {
            std::string text;
            for (int n = 1 + pick.Below(12); n > 0; --n) text += char('a' + pick.Below(16));
            const float x = float(pick.Below(900) - 60) + float(pick.Below(4)) / 4;
            const float y = float(pick.Below(660) - 30) + float(pick.Below(8)) / 8;
            const float scale = pick.Below(3) == 0 ? 1.0f : 0.5f + float(pick.Below(8)) / 4;
            const float slant = pick.Below(3) == 0 ? float(pick.Below(7) - 3) / 10 : 0.0f;
            const Color top = pick.Colour(), bottom = pick.Below(8) == 0 ? top : pick.Colour();
            const IntRect clip = pick.Below(4) != 0
                                     ? IntRect{0, 0, 800, 600}
                                     : IntRect{pick.Below(400), pick.Below(300),
                                               400 + pick.Below(400), 300 + pick.Below(300)};
            draws.push_back([=, this] {
                Canvas().SetClipRect(clip);
                menu->SetScale(scale);
                menu->TextOutShaded(text, x, y, top, bottom, slant);
            });
        }
        const auto draw = [&] {
            Canvas().DrawScaled(Img("back"), 0, 0, 0, 4.0f, fxCopy);
            for (const auto& d : draws) d();
            Canvas().SetClipRect(IntRect{0, 0, 800, 600});
        };
        Canvas().SetDirectBlending(false);
        const auto bySdl = Frame(draw);
        Canvas().SetDirectBlending(true);
        const std::size_t before = Canvas().TriangleQuads();
        const auto here = Frame(draw);
        EXPECT_GT(Canvas().TriangleQuads(), before + 100) << "frame " << frame;
        ASSERT_EQ(Difference(here, bySdl), "") << "frame " << frame;
    }
}

// An upright quad far larger than the screen, scaled nearest or smoothly, copied, blended or
// tinted, cut by a clip rectangle or not: SDL would scale the whole of it into a surface of its
// own before copying what shows. Drawn here it asks SDL for no more memory at once than a few
// screens, and where SDL can draw it (3,000 px a side) it is SDL's frame to the pixel; 10,000 px
// a side it shows the texels at their places.
TEST_P(WindowFormatCanvas, AnUprightQuadFarLargerThanTheScreenCostsNoMoreThanAScreen) {
    const Image* square = PlacePicture("square", 300, 300);
    const std::size_t bound = 4 * std::size_t(surface->pitch) * std::size_t(surface->h);
    struct Case {
        const Image* image;
        float x, y, size;
        Color tint;
        std::uint32_t effect;
        IntRect clip;
        bool mirror = false, flip = false;
    };
    const IntRect whole{0, 0, 800, 600};
    const Image* soldier = Img("soldier");
    const Case cases[] = {
        {square, -1100.5f, -1200.25f, 3000, 0xFFFFFFFF, fxCopy, whole},
        {soldier, -1100.5f, -1200.25f, 3000, 0xFFFFFFFF, fxBlend, whole},
        {square, -2000, -100.75f, 3001.5f, MakeColor(200, 100, 50, 120), fxBlend, whole},
        {soldier, -20.5f, -2300, 2999, MakeColor(255, 255, 255, 128), fxBlend,
         IntRect{100, 50, 700, 500}},
        {square, -1333, -1777, 3000, MakeColor(90, 255, 30, 255), fxCopy,
         IntRect{-5, 10, 640, 900}},
        {square, 100, -30.5f, 650, 0xFFFFFFFF, fxCopy, whole},  // taller than the screen only
        // Mirrored and flipped, as SDL copies them turned by nothing.
        {soldier, -1100.5f, -1200.25f, 3000, 0xFFFFFFFF, fxBlend, whole, true, false},
        {square, -2000, -100.75f, 3001.5f, MakeColor(200, 100, 50, 120), fxBlend,
         IntRect{100, 50, 700, 500}, false, true},
        {square, -1333, -1777, 3000, 0xFFFFFFFF, fxCopy, whole, true, true},
        {soldier, -1200, -20, 1500, MakeColor(90, 255, 30, 255), fxBlend, whole, true, true},
    };
    for (bool antialias : {false, true}) {
        Canvas().SetAntialias(antialias);
        for (const Case& c : cases) {
            // SDL's untinted blend from its turned copy into the golden frames' layout is left
            // to SDL.
            if ((c.mirror || c.flip) && c.effect == fxBlend && c.tint == 0xFFFFFFFF &&
                GetParam() != SDL_PIXELFORMAT_RGB888)
                continue;
            SCOPED_TRACE(::testing::Message()
                         << (antialias ? "linear, " : "nearest, ") << c.x << "," << c.y << " size "
                         << c.size << (c.mirror ? ", mirrored" : "")
                         << (c.flip ? ", flipped" : ""));
            const auto draw = [&] {
                Canvas().DrawScaled(Img("back"), 0, 0, 0, 4.0f, fxCopy);
                Canvas().SetClipRect(c.clip);
                Canvas().DrawColorARGB(c.image, 1 % c.image->patternCount, c.x, c.y, c.size,
                                       c.size * (c.image == square ? 1.0f : 1.4f), c.mirror, c.flip,
                                       c.tint, c.effect);
                Canvas().SetClipRect(whole);
            };
            Canvas().SetPrescaling(false);
            Canvas().SetDirectBlending(false);
            const auto bySdl = Frame(draw);
            Canvas().SetPrescaling(true);
            Canvas().SetDirectBlending(true);
            SdlAllocationBound sdl(bound);
            const auto here = Frame(draw);
            EXPECT_LE(SdlAllocationBound::Largest(), bound);
            EXPECT_EQ(Difference(here, bySdl), "");
        }
        SCOPED_TRACE(antialias ? "linear, 10,000 px" : "nearest, 10,000 px");
        SdlAllocationBound sdl(bound);
        const float x = -4321.5f, y = -3456.25f, size = 10000;
        const auto frame = Frame([&] {
            Canvas().DrawColorARGB(square, 0, x, y, size, size, false, false, 0xFFFFFFFF, fxCopy);
        });
        EXPECT_LE(SdlAllocationBound::Largest(), bound);
        for (int py = 0; py < 600; py += 37)
            for (int px = 0; px < 800; px += 41) {
                const auto [u, v] = PlaceOf(At(frame, px, py));
                // Smooth scaling mixes neighbouring texels: then within one of the place.
                ASSERT_NEAR(float(u), (float(px) + 0.5f - std::trunc(x)) * 300 / size, 1.5f);
                ASSERT_NEAR(float(v), (float(py) + 0.5f - std::trunc(y)) * 300 / size, 1.5f);
            }
    }
}

// Turned quads so large that SDL's own triangle arithmetic overflows its ints (the area times
// a corner's texel, or the edges of corners thousands of pixels off): SDL reads outside the
// texture there. Each is drawn here whole: every pixel copied takes the texel at its place
// turned back (within a texel), and blended with the tint's alpha it is that texel over the
// clear. Where the canvas leaves quads to SDL, these are not drawn at all.
TEST_P(WindowFormatCanvas, QuadsTooLargeForSdlsTriangleArithmeticAreDrawnWhole) {
    const Image* wide = PlacePicture("wide", 800, 600);
    const Image* square = PlacePicture("square", 300, 300);
    struct Case {
        const char* what;
        const Image* image;
        float scaleX, scaleY, angle;
    };
    const Case cases[] = {
        {"800 x 600 at 2x turned 0.2", wide, 2, 2, 0.2f},
        {"300 x 300 at 20 x 14 turned 0.5", square, 20, 14, 0.5f},
        {"300 x 300 at 60 turned 0.3, corners 12,000 px off", square, 60, 60, 0.3f},
        {"800 x 600 at 1.4 turned -2.9", wide, 1.4f, 1.4f, -2.9f},
    };
    const Rgba clear{20, 40, 60, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draw = [&](Color tint, std::uint32_t effect) {
            return Frame([&] {
                Canvas().DrawRotEx(c.image, 0, 400, 300, c.scaleX, c.scaleY, c.angle, false, false,
                                   tint, effect);
            });
        };
        const auto copied = draw(0xFFFFFFFF, fxCopy);
        const auto blended = draw(0x80FFFFFF, fxBlend);
        const float cs = std::cos(c.angle), sn = std::sin(c.angle);
        int checked = 0;
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 7) {
                // The pixel's centre turned back onto the picture, in texels.
                const float dx = float(x) + 0.5f - 400, dy = float(y) + 0.5f - 300;
                const float u = (dx * cs + dy * sn) / c.scaleX + float(c.image->visibleWidth) / 2;
                const float v = (-dx * sn + dy * cs) / c.scaleY + float(c.image->visibleHeight) / 2;
                if (u < 1 || v < 1 || u > float(c.image->visibleWidth) - 1 ||
                    v > float(c.image->visibleHeight) - 1)
                    continue;
                const auto [tu, tv] = PlaceOf(At(copied, x, y));
                ASSERT_LE(std::fabs(float(tu) + 0.5f - u), 1.5f) << x << "," << y;
                ASSERT_LE(std::fabs(float(tv) + 0.5f - v), 1.5f) << x << "," << y;
                const Rgba s = At(copied, x, y), b = At(blended, x, y);
                const auto over = [](int src, int dst) {
                    return src * 128 / 255 + 127 * dst / 255;
                };
                ASSERT_EQ(
                    (std::vector<int>{b.r, b.g, b.b}),
                    (std::vector<int>{over(s.r, clear.r), over(s.g, clear.g), over(s.b, clear.b)}))
                    << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, 2000);
        // Where the canvas leaves quads to SDL, it hands it none of these: they are not drawn.
        Canvas().SetDirectBlending(false);
        EXPECT_EQ(Difference(draw(0x80FFFFFF, fxBlend), Frame([] {})), "");
        Canvas().SetDirectBlending(true);
    }
}

// A source of no width or no height draws nothing, at the texture's right edge or foot (where
// SDL reads a column or row past it) as anywhere else, turned or upright.
TEST_P(WindowFormatCanvas, ASourceOfNoWidthOrHeightDrawsNothing) {
    PlacePicture("square", 300, 300);
    const int texture = Img("square")->texture;
    const IntRect sources[] = {{300, 0, 300, 300},
                               {0, 300, 300, 300},
                               {150, 0, 150, 300},
                               {0, 150, 300, 150},
                               {300, 300, 300, 300}};
    const Quad turned{{{100, 80}, {420, 140}, {380, 460}, {60, 400}}};
    const Quad upright{{{100, 80}, {400, 80}, {400, 380}, {100, 380}}};
    const auto empty = Frame([] {});
    for (const IntRect& source : sources)
        for (const Quad* quad : {&turned, &upright})
            for (std::uint32_t effect : {fxCopy, fxBlend}) {
                SCOPED_TRACE(::testing::Message()
                             << source.Left << "," << source.Top << "-" << source.Right << ","
                             << source.Bottom << (quad == &turned ? " turned" : " upright"));
                const auto frame = Frame([&] {
                    Canvas().TexMapRegion(texture, source, *quad,
                                          ColorQuad::All(MakeColor(255, 255, 255, 200)), effect);
                });
                EXPECT_EQ(Difference(frame, empty), "");
            }
}

// Full screen on a larger display: the frame drawn at 800 x 600 through a renderer that scales
// it to the display and letterboxes it. The canvas leaves every quad to SDL there, and the
// frame is SDL's own.
TEST_P(WindowFormatCanvas, AScaledLetterboxedTargetGetsTheFrameSdlDraws) {
    TearDown();
    Start(1000, 700);
    ASSERT_EQ(SDL_RenderSetLogicalSize(device->Renderer(), 800, 600), 0) << SDL_GetError();
    RandomDraws pick(20270105u);
    const Image* soldier = Img("soldier");
    const Image* back = Img("back");
    std::vector<std::function<void()>> draws;
    for (int i = 0; i < 120; ++i) {
        const float x = pick.Uniform(-40, 840), y = pick.Uniform(-40, 640);
        const float angle = pick.Uniform(-7, 7), scale = pick.Uniform(0.3f, 2.5f);
        const Color tint = pick.Below(3) == 0 ? 0xFFFFFFFF : pick.Colour();
        const std::uint32_t effect = pick.Below(5) == 0 ? fxCopy : fxBlend;
        ColorQuad corners;
        for (Color& c : corners.c) c = pick.Colour();
        Quad free;
        for (auto& p : free.p) p = {x + pick.Uniform(-50, 50), y + pick.Uniform(-50, 50)};
        const int kind = pick.Below(5);
        draws.push_back([=, this] {
            ICanvas& canvas = Canvas();
            if (kind == 0)
                canvas.DrawRot(soldier, i % 4, x, y, angle, scale, tint, effect);
            else if (kind == 1)
                canvas.DrawMap4(soldier, i % 4, free, false, false, corners, effect);
            else if (kind == 2)
                canvas.DrawColor4(
                    soldier, i % 4, x, y, 33 * scale, 47 * scale, false, false,
                    ColorQuad{{corners.c[0], corners.c[0], corners.c[2], corners.c[2]}}, effect);
            else if (kind == 3)
                canvas.DrawColorARGB(soldier, i % 4, x, y, 33 * scale, 47 * scale, false, false,
                                     tint, effect);
            else
                canvas.FillQuad(free, corners, effect);
        });
    }
    const auto draw = [&] {
        Canvas().DrawScaled(back, 0, 0, 0, 4.0f, fxCopy);
        for (const auto& d : draws) d();
    };
    Canvas().SetDirectBlending(false);
    Canvas().SetPrescaling(false);
    const auto bySdl = Frame(draw);
    Canvas().SetDirectBlending(true);
    Canvas().SetPrescaling(true);
    EXPECT_EQ(Difference(Frame(draw), bySdl), "");
    EXPECT_EQ(Canvas().TriangleQuads(), 0u);
}

TEST_P(WindowFormatCanvas, APatternThatRunsFarOffTheScreenIsNotDrawn) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y, w, h;
    };
    // Places no int holds, a size that carries a place past what an int holds, and no number.
    const Case cases[] = {
        {1e12f, 100, 1e5f, 47},  {-1e12f, 100, 1e5f, 47}, {100, 1e12f, 33, 1e5f},
        {100, -1e12f, 33, 1e5f}, {2.1e9f, 100, 1e8f, 1},  {100, 2.1e9f, 1, 1e8f},
        {inf, 100, 33, 47},      {-inf, 100, 33, 47},     {100, inf, 33, 47},
        {nan, 100, 33, 47},      {100, nan, 33, 47},      {100, 100, inf, 47},
        {100, 100, nan, 47},     {-inf, -inf, inf, inf},  {3e7f, 3e7f, 33, 47},
    };
    const auto empty = Frame([] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " size " << c.w << " x " << c.h);
        const auto frame = Frame([&] {
            for (std::uint32_t effect : {fxBlend, fxCopy}) {
                Canvas().DrawColorARGB(Img("soldier"), 0, c.x, c.y, c.w, c.h, false, false,
                                       0xFFFFFFFF, effect);
                Canvas().DrawColorARGB(Img("soldier"), 1, c.x, c.y, c.w, c.h, false, false,
                                       MakeColor(200, 100, 50, 120), effect);
                Canvas().DrawColorARGB(Img("back"), 0, c.x, c.y, c.w, c.h, true, false, 0xFFFFFFFF,
                                       effect);
                Canvas().DrawRot(Img("soldier"), 2, c.x, c.y, 0.7f, c.w / 33, 0xFFFFFFFF, effect);
                Canvas().FillRect(c.x, c.y, c.w, c.h, MakeColor(200, 10, 10, 140), effect);
                Canvas().WireQuad(
                    Quad{{{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}}},
                    ColorQuad::All(0xFFFFFFFF), effect);
            }
        });
        EXPECT_TRUE(frame == empty);
    }
}

// The game's window renderer batches: SDL holds its lines, fills and copies until it must run
// them. Over SDL's software renderer on a window (the dummy driver's), batching on, SDL's own
// lines and fills and the quads drawn here straight into the window's pixels (turned, blended
// as they are, copied, over a pending clear) keep the order they were drawn in: the frame is
// the one SDL alone draws.
TEST(SdlCanvasBatching, SdlsQueuedWorkAndTheQuadsDrawnHereKeepTheirOrder) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    {
        SdlCanvas canvas;
        ASSERT_TRUE(canvas.Attach(renderer, SdlCanvas::TextureFormatFor(shown->format->format)));
        canvas.SetTarget(nullptr, window);
        // A 40 x 40 pattern with a ragged alpha edge, and an opaque one.
        std::vector<std::uint8_t> soft(40 * 40 * 4), solid(40 * 40 * 4);
        for (std::size_t i = 0; i < soft.size(); i += 4) {
            const std::size_t n = i / 4;
            soft[i] = std::uint8_t(n * 3);
            soft[i + 1] = std::uint8_t(n / 40 * 6);
            soft[i + 2] = 90;
            soft[i + 3] = std::uint8_t(n % 7 == 0 ? 0 : 100 + n % 150);
            solid[i] = 200;
            solid[i + 1] = std::uint8_t(n);
            solid[i + 2] = std::uint8_t(n / 40);
            solid[i + 3] = 255;
        }
        std::string error;
        Image softImage, solidImage;
        for (Image* image : {&softImage, &solidImage}) {
            image->cellWidth = image->cellHeight = image->visibleWidth = image->visibleHeight = 40;
            image->patternCount = image->columns = 1;
        }
        softImage.texture = canvas.CreateTexture(40, 40, soft.data(), error);
        solidImage.texture = canvas.CreateTexture(40, 40, solid.data(), error);
        ASSERT_GE(solidImage.texture, 0) << error;
        const auto lines = [&](float at, Color colour) {
            for (int i = 0; i < 6; ++i) {
                const float x = at + float(i) * 23, y = at * 0.5f + float(i) * 17;
                canvas.WireQuad(Quad{{{x, y}, {x + 90, y + 5}, {x + 80, y + 70}, {x - 5, y + 60}}},
                                ColorQuad::All(colour), fxBlend);
            }
        };
        const auto draw = [&] {
            canvas.BeginFrame(MakeColor(20, 40, 60, 255), true);
            lines(10, MakeColor(255, 0, 0, 255));
            canvas.DrawRot(&softImage, 0, 60, 50, 0.6f, 2.0f, 0xFFFFFFFF, fxBlend);
            canvas.FillRect(30, 30, 120, 40, MakeColor(0, 255, 0, 140), fxBlend);
            canvas.DrawRot(&softImage, 0, 90, 80, -0.3f, 1.5f, MakeColor(255, 200, 90, 180),
                           fxCopy);
            lines(40, MakeColor(0, 0, 255, 200));
            canvas.Draw(&softImage, 0, 70, 40, fxBlend);
            lines(70, MakeColor(255, 255, 0, 255));
            canvas.Draw(&solidImage, 0, 100, 60, fxCopy);
            lines(100, MakeColor(255, 0, 255, 255));
            canvas.DrawScaled(&softImage, 0, 120, 90, 1.7f, fxBlend);
            lines(130, MakeColor(0, 255, 255, 120));
            canvas.EndFrame();
            SDL_RenderPresent(renderer);
            const auto* p = static_cast<const std::uint8_t*>(shown->pixels);
            return std::vector<std::uint8_t>(p, p + std::size_t(shown->pitch) * shown->h);
        };
        canvas.SetDirectBlending(false);
        const auto bySdl = draw();
        canvas.SetDirectBlending(true);
        const std::size_t before = canvas.TriangleQuads();
        const auto here = draw();
        EXPECT_EQ(canvas.TriangleQuads(), before + 2);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < here.size(); ++i) differing += here[i] != bySdl[i];
        EXPECT_EQ(differing, 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
}

INSTANTIATE_TEST_SUITE_P(Targets, WindowFormatCanvas,
                         ::testing::Values(Uint32{SDL_PIXELFORMAT_RGB888},
                                           Uint32{SDL_PIXELFORMAT_RGBA32}));

}  // namespace
}  // namespace rz::test
