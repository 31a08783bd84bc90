// One frame of 1000 textured quads through the SDL canvas on the software renderer (what a
// crowded level costs the drawing side, without a graphics card).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/SdlDevice.h"

namespace rz {
namespace {

// Builds one small texture, hands the device a render callback that draws it 1000 times, and times
// Render plus a flush. The two benchmark arguments choose the effect and whether the quads are
// rotated. Texture and callback are made once, outside the timed loop.
void CanvasFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    auto device = SdlDevice::ForSurface(surface);
    if (!device->Initialize()) {
        state.SkipWithError(device->Error().c_str());
        return;
    }
    // A sheet of eight 35 x 35 patterns, like a soldier's walk.
    std::vector<std::uint8_t> pixels(280 * 35 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(i);
        pixels[i + 1] = 120;
        pixels[i + 2] = 40;
        // Every seventh pixel is transparent. As 280 is a multiple of 7, these line up in columns,
        // at x = 0, 7, 14 and so on.
        pixels[i + 3] = (i / 4) % 7 == 0 ? 0 : 255;
    }
    std::string error;
    Image image;
    image.cellWidth = image.cellHeight = image.visibleWidth = image.visibleHeight = 35;
    image.patternCount = image.columns = 8;
    image.texture = device->Canvas().CreateTexture(280, 35, pixels.data(), error);
    const std::uint32_t effect = static_cast<std::uint32_t>(state.range(0));
    const bool rotated = state.range(1) != 0;
    device->OnRender = [&] {
        ICanvas& canvas = device->Canvas();
        for (int i = 0; i < 1000; ++i) {
            // The moduli are 800 - 35 and 600 - 35, so an unrotated quad stays wholly on the
            // surface: i = 21 gives x = 777 % 765 = 12.
            const float x = float((i * 37) % 765), y = float((i * 53) % 565);
            if (rotated)
                canvas.DrawRot(&image, i % 8, x + 17, y + 17, 0.01f * float(i), 1.0f, 0xFFFFFFFF,
                               effect);
            else
                canvas.Draw(&image, i % 8, x, y, effect);
        }
    };
    for (auto _ : state) {
        device->Render(0, true);
        // SDL may queue draw commands; flushing makes their cost fall inside the timed iteration.
        SDL_RenderFlush(device->Renderer());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The device renders into the surface, so it goes first.
    device.reset();
    SDL_FreeSurface(surface);
}
BENCHMARK(CanvasFrame)
    ->ArgsProduct({{int(fxCopy), int(fxBlend)}, {0, 1}})
    ->ArgNames({"effect", "rotated"})
    ->Unit(benchmark::kMillisecond);

// A screen's background: an opaque 800 x 600 picture copied over the whole of an XRGB8888
// target (a window's format), by SDL's own copy (direct:0) or straight into the target
// (direct:1).
void CanvasBackground(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    auto device = SdlDevice::ForSurface(surface);
    if (!device->Initialize()) {
        state.SkipWithError(device->Error().c_str());
        return;
    }
    std::vector<std::uint8_t> pixels(800 * 600 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7);
    std::string error;
    Image image;
    image.cellWidth = image.visibleWidth = 800;
    image.cellHeight = image.visibleHeight = 600;
    image.patternCount = image.columns = 1;
    image.texture = device->Canvas().CreateTexture(800, 600, pixels.data(), error);
    device->Canvas().SetDirectBlending(state.range(0) != 0);
    device->OnRender = [&] { device->Canvas().Draw(&image, 0, 0, 0, fxCopy); };
    for (auto _ : state) {
        device->Render(0, true);
        SDL_RenderFlush(device->Renderer());
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
    device.reset();
    SDL_FreeSurface(surface);
}
BENCHMARK(CanvasBackground)->ArgName("direct")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of 2,000 soft spots turned, scaled, tinted and faded, as the menu cursor's trail
// draws them, over an 800 x 600 XRGB8888 target (a window's format); the scale as given in
// hundredths; drawn by SDL's own triangles (direct:0) or straight into the target (direct:1).
void CanvasParticles(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    auto device = SdlDevice::ForSurface(surface);
    if (!device->Initialize()) {
        state.SkipWithError(device->Error().c_str());
        return;
    }
    // A 32 x 32 spot, opaque in the middle and clear at the rim.
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 16);
            std::uint8_t* p = &pixels[std::size_t(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(255 * (1 - r));
        }
    std::string error;
    Image image;
    image.cellWidth = image.cellHeight = image.visibleWidth = image.visibleHeight = 32;
    image.patternCount = image.columns = 1;
    image.texture = device->Canvas().CreateTexture(32, 32, pixels.data(), error);
    const float scale = float(state.range(0)) / 100;
    device->Canvas().SetDirectBlending(state.range(1) != 0);
    device->OnRender = [&] {
        ICanvas& canvas = device->Canvas();
        // Twenty trails of a hundred, each along a short stretch of the screen.
        for (int i = 0; i < 2000; ++i) {
            const int trail = i / 100, along = i % 100;
            const float x = float(60 + (trail * 173) % 680 + along),
                        y = float(60 + (trail * 97) % 480) + 20 * std::sin(0.1f * float(along));
            const Color tint =
                MakeColor(255, std::uint32_t(120 + i % 120), 64, std::uint32_t(40 + i % 200));
            canvas.DrawRot(&image, 0, x, y, 0.37f * float(i), scale, tint, fxBlend);
        }
    };
    for (auto _ : state) {
        device->Render(0, true);
        SDL_RenderFlush(device->Renderer());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    device.reset();
    SDL_FreeSurface(surface);
}
BENCHMARK(CanvasParticles)
    ->ArgsProduct({{20, 40, 80}, {0, 1}})
    ->ArgNames({"scale", "direct"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rz
