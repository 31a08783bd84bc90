// The finished frame scaled into a window of another size: where it lies (against SDL's own
// renderer with a logical size), the bars, both filters, scaling only what changed, and the
// mouse mapped back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/FrameScaler.h"

namespace rz {
namespace {

struct Size {
    int w, h;
};

// Displays wider, narrower, of the same shape, odd-sized and smaller than the frame.
const Size kWindows[] = {{1280, 1024}, {1366, 768}, {1024, 768},  {1920, 1080}, {640, 480},
                         {700, 500},   {799, 601},  {1281, 1023}, {800, 600}};

struct Surface {
    Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Uint32& At(int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) +
                                         std::size_t(y) * std::size_t(s->pitch))[x];
    }
    SDL_Surface* s;
};

// SDL's software renderer on a window of that size (the dummy driver's), with the game's
// logical size: what the accelerated renderer does in full screen.
class SdlLogical {
  public:
    SdlLogical(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video) return;
        window = SDL_CreateWindow("", 0, 0, w, h, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer) SDL_RenderSetLogicalSize(renderer, 800, 600);
    }
    ~SdlLogical() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Where SDL draws the frame: the window pixels a fill of the whole 800 x 600 covers.
    SDL_Rect Drawn() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        const SDL_Rect all{0, 0, 800, 600};
        SDL_RenderFillRect(renderer, &all);
        SDL_RenderFlush(renderer);
        SDL_Surface* s = SDL_GetWindowSurface(window);
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) +
                                               std::size_t(y) * std::size_t(s->pitch))[x] &
                     0xFFFFFFu) != 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // A click at a window pixel as SDL's renderer hands it on.
    SDL_Point Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        SDL_Event out{};
        SDL_PeepEvents(&out, 1, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN);
        return SDL_Point{out.button.x, out.button.y};
    }
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void Noise(Surface& frame, unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < frame.s->h; ++y)
        for (int x = 0; x < frame.s->w; ++x) frame.At(x, y) = random() & 0xFFFFFFu;
}

// Bilinear by the book, in doubles: the window pixel's centre in the frame, its four
// neighbours weighed by distance, clamped at the edges.
Uint32 Bilinear(Surface& frame, const Letterbox& l, int x, int y) {
    const auto at = [&](double c, int size, int boxSize, int& i0, double& f) {
        double s = (c + 0.5) * size / boxSize - 0.5;
        s = std::clamp(s, 0.0, double(size - 1));
        i0 = std::min(static_cast<int>(std::floor(s)), size - 2);
        f = s - i0;
    };
    int x0, y0;
    double fx, fy;
    at(x, frame.s->w, l.box.w, x0, fx);
    at(y, frame.s->h, l.box.h, y0, fy);
    Uint32 out = 0;
    for (int k = 0; k < 24; k += 8) {
        const auto c = [&](int dx, int dy) {
            return double((frame.At(x0 + dx, y0 + dy) >> k) & 255);
        };
        const double top = c(0, 0) * (1 - fx) + c(1, 0) * fx;
        const double bottom = c(0, 1) * (1 - fx) + c(1, 1) * fx;
        out |= Uint32(std::lround(top * (1 - fy) + bottom * fy)) << k;
    }
    return out;
}

int ChannelDistance(Uint32 a, Uint32 b) {
    int most = 0;
    for (int k = 0; k < 24; k += 8)
        most = std::max(most, std::abs(int((a >> k) & 255) - int((b >> k) & 255)));
    return most;
}

TEST(Letterbox, LiesWhereSdlsLogicalSizePutsTheFrameWithItsShapeKept) {
    for (const Size& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.w) + " x " + std::to_string(w.h));
        SdlLogical sdl(w.w, w.h);
        ASSERT_NE(sdl.renderer, nullptr) << SDL_GetError();
        float scaleX = 0, scaleY = 0;
        SDL_RenderGetScale(sdl.renderer, &scaleX, &scaleY);
        const Letterbox l = Letterbox::For(800, 600, w.w, w.h);
        EXPECT_EQ(l.scale, scaleX);
        EXPECT_EQ(l.scale, scaleY);
        const SDL_Rect drawn = sdl.Drawn();
        EXPECT_EQ(l.box.x, drawn.x);
        EXPECT_EQ(l.box.y, drawn.y);
        EXPECT_EQ(l.box.w, drawn.w);
        EXPECT_EQ(l.box.h, drawn.h);
        // The whole window on one side, centred on the other, the shape 4:3 to a pixel.
        EXPECT_TRUE(l.box.w == w.w || l.box.h == w.h);
        EXPECT_LE(std::abs(2 * l.box.x + l.box.w - w.w), 1);
        EXPECT_LE(std::abs(2 * l.box.y + l.box.h - w.h), 1);
        EXPECT_LE(std::abs(l.box.w * 3 - l.box.h * 4), 4);
    }
    const Letterbox l = Letterbox::For(800, 600, 1280, 1024);
    EXPECT_EQ(l.scale, 1.6f);
    EXPECT_EQ(l.box.x, 0);
    EXPECT_EQ(l.box.y, 32);
    EXPECT_EQ(l.box.w, 1280);
    EXPECT_EQ(l.box.h, 960);
    const Letterbox wide = Letterbox::For(800, 600, 1366, 768);
    EXPECT_EQ(wide.box.x, 171);
    EXPECT_EQ(wide.box.w, 1024);
}

TEST(Letterbox, AMousePositionMapsBackAsSdlsRendererMapsIt) {
    for (const Size& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.w) + " x " + std::to_string(w.h));
        SdlLogical sdl(w.w, w.h);
        ASSERT_NE(sdl.renderer, nullptr) << SDL_GetError();
        const Letterbox l = Letterbox::For(800, 600, w.w, w.h);
        for (int y = 0; y < w.h; y += 7)
            for (int x = 0; x < w.w; x += 5) {
                int fx = 0, fy = 0;
                l.ToFrame(x, y, fx, fy);
                float lx = 0, ly = 0;
                SDL_RenderWindowToLogical(sdl.renderer, x, y, &lx, &ly);
                ASSERT_EQ(fx, static_cast<int>(lx)) << x << "," << y;
                ASSERT_EQ(fy, static_cast<int>(ly)) << x << "," << y;
                if ((x + y) % 3 != 0) continue;
                const SDL_Point click = sdl.Click(x, y);
                ASSERT_EQ(fx, click.x) << x << "," << y;
                ASSERT_EQ(fy, click.y) << x << "," << y;
            }
    }
    // The centre of the display is the centre of the frame; the bars lie outside it.
    const Letterbox l = Letterbox::For(800, 600, 1280, 1024);
    int fx = 0, fy = 0;
    l.ToFrame(640, 512, fx, fy);
    EXPECT_EQ(fx, 400);
    EXPECT_EQ(fy, 300);
    l.ToFrame(1279, 1023, fx, fy);
    EXPECT_EQ(fx, 799);
    EXPECT_GE(fy, 600);
    l.ToFrame(0, 10, fx, fy);
    EXPECT_LT(fy, 0);
    // Movements keep their fractions: eight window pixels of 1.6 are five frame pixels.
    float carry = 0;
    int moved = 0;
    for (int i = 0; i < 8; ++i) moved += l.MoveToFrame(1, carry);
    EXPECT_EQ(moved, 5);
}

TEST(FrameScaler, NearestPutsTheFramePixelUnderEachCentreAndBlackBarsAround) {
    Surface frame(800, 600);
    Noise(frame, 1);
    for (const Size& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.w) + " x " + std::to_string(w.h));
        Surface window(w.w, w.h);
        SDL_FillRect(window.s, nullptr, 0xFF00FFu);  // whatever the window held before
        FrameScaler scaler;
        scaler.Present(frame.s, window.s, false);
        const Letterbox l = Letterbox::For(800, 600, w.w, w.h);
        int wrong = 0;
        for (int y = 0; y < w.h; ++y)
            for (int x = 0; x < w.w; ++x) {
                const bool inBox =
                    x >= l.box.x && x < l.box.x + l.box.w && y >= l.box.y && y < l.box.y + l.box.h;
                Uint32 want = 0;
                if (inBox) {
                    const int sx =
                        std::min(799, int((2 * (x - l.box.x) + 1) * 800 / (2 * l.box.w)));
                    const int sy =
                        std::min(599, int((2 * (y - l.box.y) + 1) * 600 / (2 * l.box.h)));
                    want = frame.At(sx, sy);
                }
                if ((window.At(x, y) & 0xFFFFFFu) != want && ++wrong < 5)
                    ADD_FAILURE() << "at " << x << "," << y
                                  << (inBox ? " in the box" : " in a bar");
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FrameScaler, SmoothBlendsTheFourPixelsAroundEachCentre) {
    Surface frame(800, 600);
    // Gradients and hard edges: what the filter shows.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            frame.At(x, y) = Uint32(x * 255 / 799) << 16 | Uint32(y * 255 / 599) << 8 |
                             ((x / 8 + y / 8) % 2 ? 255u : 0u);
    for (const Size& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.w) + " x " + std::to_string(w.h));
        Surface window(w.w, w.h);
        SDL_FillRect(window.s, nullptr, 0xFF00FFu);
        FrameScaler scaler;
        scaler.Present(frame.s, window.s, true);
        const Letterbox l = Letterbox::For(800, 600, w.w, w.h);
        int worst = 0, barsLit = 0;
        for (int y = 0; y < w.h; ++y)
            for (int x = 0; x < w.w; ++x) {
                const bool inBox =
                    x >= l.box.x && x < l.box.x + l.box.w && y >= l.box.y && y < l.box.y + l.box.h;
                if (!inBox) {
                    barsLit += (window.At(x, y) & 0xFFFFFFu) != 0;
                    continue;
                }
                worst = std::max(
                    worst,
                    ChannelDistance(window.At(x, y), Bilinear(frame, l, x - l.box.x, y - l.box.y)));
            }
        EXPECT_EQ(barsLit, 0);
        // Places in 128ths of a pixel (up to 2 off across a hard edge, each way) and two
        // roundings down: within 6 of the exact mix.
        EXPECT_LE(worst, 6);
    }
    // One colour stays that colour exactly.
    SDL_FillRect(frame.s, nullptr, 0x3C78B4u);
    Surface window(1366, 768);
    FrameScaler scaler;
    scaler.Present(frame.s, window.s, true);
    EXPECT_EQ(window.At(171, 0) & 0xFFFFFFu, 0x3C78B4u);
    EXPECT_EQ(window.At(683, 400) & 0xFFFFFFu, 0x3C78B4u);
    EXPECT_EQ(window.At(1194, 767) & 0xFFFFFFu, 0x3C78B4u);
    EXPECT_EQ(window.At(170, 400) & 0xFFFFFFu, 0u);
}

// What an idle screen saves must never show: a frame that changed here and there comes out
// as the same frame scaled whole, whichever filter and window.
TEST(FrameScaler, ScalingOnlyWhatChangedGivesTheFrameScaledWhole) {
    std::mt19937 random(7);
    for (const bool smooth : {false, true})
        for (const Size& w : {Size{1280, 1024}, Size{1366, 768}, Size{640, 480}}) {
            SCOPED_TRACE(std::string(smooth ? "smooth " : "nearest ") + std::to_string(w.w) +
                         " x " + std::to_string(w.h));
            Surface frame(800, 600), window(w.w, w.h), whole(w.w, w.h);
            Noise(frame, 3);
            FrameScaler kept, fresh;
            fresh.SetWholeFrames(true);
            kept.Present(frame.s, window.s, smooth);
            for (int round = 0; round < 12; ++round) {
                // A few rectangles changed, some at the frame's edges, or nothing at all.
                const int changes = round % 4 == 3 ? 0 : 1 + int(random() % 5);
                for (int c = 0; c < changes; ++c) {
                    const int x0 = int(random() % 800), y0 = int(random() % 600);
                    const int x1 = std::min(800, x0 + 1 + int(random() % 60));
                    const int y1 = std::min(600, y0 + 1 + int(random() % 60));
                    for (int y = y0; y < y1; ++y)
                        for (int x = x0; x < x1; ++x) frame.At(x, y) = random() & 0xFFFFFFu;
                }
                if (round == 5)
                    for (int y = 0; y < 600; ++y) frame.At(799, y) ^= 0x808080u;
                kept.Present(frame.s, window.s, smooth);
                fresh.Present(frame.s, whole.s, smooth);
                ASSERT_EQ(std::memcmp(window.s->pixels, whole.s->pixels,
                                      std::size_t(whole.s->pitch) * std::size_t(w.h)),
                          0)
                    << "round " << round;
            }
        }
}

TEST(FrameScaler, AFrameInAnotherFormatIsStillScaledIntoTheBox) {
    Surface frame(800, 600);
    SDL_FillRect(frame.s, nullptr, 0x102030u);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1280, 1024, 32, SDL_PIXELFORMAT_BGR888);
    FrameScaler scaler;
    scaler.Present(frame.s, window, true);
    Uint8 r = 0, g = 0, b = 0;
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(window->pixels) +
                                         std::size_t(y) * std::size_t(window->pitch))[x];
    };
    SDL_GetRGB(pixel(640, 512), window->format, &r, &g, &b);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);
    SDL_GetRGB(pixel(640, 10), window->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
    SDL_FreeSurface(window);
}

}  // namespace
}  // namespace rz
