// A part of a pattern scaled as SDL scales it: the very pixels SDL's whole scaled picture
// holds there, nearest and smooth, growing and shrinking, from any source rectangle.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/sdl/PatternScale.h"

namespace rz::test {
namespace {

TEST(PatternScale, APartIsWhatSdlsWholeScaledPictureHoldsThere) {
    std::mt19937 random(20270104u);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 97, 83, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(from, nullptr) << SDL_GetError();
    auto* pixels = static_cast<Uint32*>(from->pixels);
    for (int i = 0; i < from->w * from->h; ++i) pixels[i] = Uint32(random());
    for (int round = 0; round < 200; ++round) {
        // Sources of one pixel up to the whole, drawn from a fifth of their size to ten times.
        const int sw = 1 + below(from->w), sh = 1 + below(from->h);
        const SDL_Rect rect{below(from->w - sw + 1), below(from->h - sh + 1), sw, sh};
        const int w = 1 + below(round % 2 == 0 ? 10 * sw : sw),
                  h = 1 + below(round % 3 == 0 ? 10 * sh : sh);
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(whole, nullptr);
        const int px = below(w), py = below(h);
        const SDL_Rect part{px, py, 1 + below(w - px), 1 + below(h - py)};
        SDL_Surface* piece =
            SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (bool linear : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (linear ? "linear " : "nearest ") << sw << "x" << sh << " to " << w
                         << "x" << h << ", part at " << part.x << "," << part.y << " of " << part.w
                         << "x" << part.h);
            if (linear && (sw < 2 || sh < 2)) continue;  // SDL reads outside the source there
            const int scaled = linear ? SDL_SoftStretchLinear(from, &rect, whole, nullptr)
                                      : SDL_SoftStretch(from, &rect, whole, nullptr);
            ASSERT_EQ(scaled, 0) << SDL_GetError();
            if (linear)
                ScaleLinearPart(from, rect, w, h, part, piece);
            else
                ScaleNearestPart(from, rect, w, h, part, piece);
            for (int y = 0; y < part.h; ++y)
                ASSERT_EQ(std::memcmp(static_cast<const std::uint8_t*>(piece->pixels) +
                                          std::size_t(y) * piece->pitch,
                                      static_cast<const std::uint8_t*>(whole->pixels) +
                                          std::size_t(part.y + y) * whole->pitch +
                                          std::size_t(part.x) * 4,
                                      std::size_t(part.w) * 4),
                          0)
                    << "row " << y;
        }
        SDL_FreeSurface(piece);
        SDL_FreeSurface(whole);
    }
    SDL_FreeSurface(from);
}

}  // namespace
}  // namespace rz::test
