// The triangle rasteriser on its own, against SDL's software renderer drawing the same quads:
// the wide arithmetic, which takes the quads SDL's ints cannot, gives SDL's very pixels on
// every quad SDL can draw.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/TriangleRaster.h"

namespace rz::test {
namespace {

// Draws the same random quads twice over the same random background, first with SDL_RenderGeometry
// and then with QuadTriangles and BlitTriangleWide, and requires every byte of the target to
// agree. The fixture holds the target surface, a software renderer that draws into it, and one
// random sprite kept both as a surface for the wide rasteriser and as a texture for SDL. The whole
// test runs once for each target pixel format.
class WideTriangles : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, GetParam());
        ASSERT_NE(target, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        const std::uint32_t format = SdlCanvas::TextureFormatFor(GetParam());
        pixels = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, format);
        ASSERT_NE(pixels, nullptr) << SDL_GetError();
        // The flat index relies on rows without padding: 61 pixels of 32 bits take 244 bytes.
        auto* p = static_cast<Uint32*>(pixels->pixels);
        for (int i = 0; i < pixels->w * pixels->h; ++i) p[i] = Uint32(random());
        // Now and then clear or solid, as sprites are.
        for (int i = 0; i < pixels->w * pixels->h; i += 5) p[i] &= 0x00FFFFFFu;
        // Runs after the clearing loop, so a pixel picked by both, such as number 30, ends up
        // solid.
        for (int i = 2; i < pixels->w * pixels->h; i += 7) p[i] |= 0xFF000000u;
        texture =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
        // Finds which colour channel, 0 red, 1 green or 2 blue, sits in each of the low three
        // bytes of a sprite pixel. With a red mask of 0x00FF0000 and a green mask of 0x0000FF00
        // the table is 2, 1, 0.
        for (int b = 0; b < 3; ++b) {
            const Uint32 mask = 0xFFu << (8 * b);
            byteChannel[b] = pixels->format->Rmask == mask   ? 0
                             : pixels->format->Gmask == mask ? 1
                                                             : 2;
        }
    }
    // Also runs when SetUp stopped at a failed assertion, hence the null checks. The texture goes
    // before its renderer, and the renderer before the surface it draws into.
    void TearDown() override {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (pixels) SDL_FreeSurface(pixels);
        if (target) SDL_FreeSurface(target);
    }

    std::vector<std::uint8_t> Pixels() const {
        const auto* p = static_cast<const std::uint8_t*>(target->pixels);
        return {p, p + std::size_t(target->pitch) * target->h};
    }
    // Overwrites the surface's memory directly, so bytes must not be longer than pitch times
    // height; the test sizes its background that way.
    void SetPixels(const std::vector<std::uint8_t>& bytes) {
        std::memcpy(target->pixels, bytes.data(), bytes.size());
    }

    // The fixed seed makes a failing frame come up again on the next run.
    std::mt19937 random{20270103u};
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* texture = nullptr;
    int byteChannel[3] = {};
};

TEST_P(WideTriangles, GiveThePixelsSdlDrawsWhereSdlCanDrawThem) {
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto colour = [&] {
        // Full bytes are made common so that opaque or untinted corners turn up; all four are 255
        // in about one colour out of eighty.
        const auto byte = [&] { return Uint8(below(3) == 0 ? 255 : below(256)); };
        return SDL_Color{byte(), byte(), byte(), byte()};
    };
    // Both triangles share the diagonal from corner 0 to corner 2. With corners placed at random,
    // the other diagonal would cover different pixels.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    int drawn = 0;
    for (int frame = 0; frame < 20; ++frame) {
        std::vector<std::uint8_t> start(std::size_t(target->pitch) * target->h);
        for (auto& b : start) b = std::uint8_t(below(256));
        SetPixels(start);
        struct Draw {
            SDL_Vertex v[4];
            bool blend;
            SDL_Rect clip;
        };
        // The quads are gathered first so that both passes replay exactly the same list in the
        // same order, which matters once they overlap and blend.
        std::vector<Draw> draws;
        while (draws.size() < 60) {
            Draw d{};
            // Small, large, slivers; a pattern's corners or texture coordinates at random.
            const float cx = uniform(-40, 360), cy = uniform(-40, 280);
            const float reach = below(4) == 0 ? uniform(100, 300) : uniform(0.5f, 60);
            const bool pattern = below(2) == 0;
            const float u0 = uniform(0, 1), u1 = uniform(0, 1), v0 = uniform(0, 1),
                        v1 = uniform(0, 1);
            // Corners 0 to 3 go round a rectangle of the sprite: u0 v0, u1 v0, u1 v1, u0 v1.
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
            const SDL_Color one = colour();
            const bool oneColour = below(2) == 0;
            for (int i = 0; i < 4; ++i) {
                d.v[i].position = {cx + uniform(-reach, reach), cy + uniform(-reach, reach)};
                d.v[i].tex_coord =
                    pattern ? SDL_FPoint{us[i], vs[i]} : SDL_FPoint{uniform(0, 1), uniform(0, 1)};
                d.v[i].color = oneColour ? one : colour();
            }
            // A coordinate of 1 times the width of 61 gives 61, one past the last column, 60.
            if (below(5) == 0) d.v[0].tex_coord.x = d.v[1].tex_coord.x = 1;  // the right edge
            if (MayBeRectangle(d.v)) continue;                               // SDL copies that one
            d.blend = below(5) != 0;
            // The clip can start up to 20 pixels left of or above the target and can reach past
            // its far edges.
            d.clip = below(3) == 0 ? SDL_Rect{below(200) - 20, below(150) - 20, below(250) + 10,
                                              below(200) + 10}
                                   : SDL_Rect{0, 0, target->w, target->h};
            draws.push_back(d);
        }
        for (const Draw& d : draws) {
            SDL_RenderSetClipRect(renderer, &d.clip);
            SDL_SetTextureBlendMode(texture, d.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            ASSERT_EQ(SDL_RenderGeometry(renderer, texture, d.v, 4, indices, 6), 0)
                << SDL_GetError();
        }
        // SDL may queue its drawing commands; without the flush the surface could be read before
        // the quads are on it.
        SDL_RenderFlush(renderer);
        const auto bySdl = Pixels();

        SetPixels(start);
        for (const Draw& d : draws) {
            Corner triangles[2][3];
            QuadTriangles(d.v, pixels->w, pixels->h, 1, 1, 0, 0, triangles);
            SDL_Rect bounds;
            const SDL_Rect whole{0, 0, target->w, target->h};
            // The bounds are cut to the target because a clip may overhang it. One at x -20 and 10
            // wide misses it altogether; such a quad is skipped and not counted.
            if (!SDL_IntersectRect(&d.clip, &whole, &bounds)) continue;
            for (const Corner* k : triangles) {
                ASSERT_TRUE(SdlSteps(k));
                BlitTriangleWide(pixels, target, bounds, k, d.blend, byteChannel);
            }
            ++drawn;
        }
        const auto here = Pixels();
        std::size_t differing = 0, first = 0;
        // The count is tested before it goes up, so first keeps the position of the first
        // differing byte only.
        for (std::size_t i = 0; i < here.size(); ++i)
            if (here[i] != bySdl[i] && differing++ == 0) first = i;
        // Turns a byte offset into a pixel: with a pitch of 1280, byte 2570 is in row 2, and the
        // 10 bytes left over give column 2.
        ASSERT_EQ(differing, 0u) << "frame " << frame << ", first at pixel "
                                 << (first % target->pitch) / 4 << "," << first / target->pitch;
    }
    // Twenty frames of 60 quads make 1200; the limit ensures that clipping has not emptied the
    // comparison.
    EXPECT_GT(drawn, 1000);
}

// One format has no alpha channel and the other does, so the blending is compared on both kinds of
// target.
INSTANTIATE_TEST_SUITE_P(Targets, WideTriangles,
                         ::testing::Values(Uint32{SDL_PIXELFORMAT_RGB888},
                                           Uint32{SDL_PIXELFORMAT_RGBA32}));

}  // namespace
}  // namespace rz::test
