// The finished 800 x 600 frame scaled once into a 1280 x 1024 full-screen window, as the
// software renderer's device presents it: our scaler against SDL's own, whole frames.
//   way:0  ours, nearest        way:1  ours, smooth (bilinear)
//   way:2  SDL_BlitScaled       way:3  SDL_SoftStretchLinear (into the letterbox)
//   way:4  ours, nearest, a frame unchanged since the last (what an idle screen costs)
//   way:5  ours, smooth, a frame unchanged since the last

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/sdl/FrameScaler.h"

namespace rz {
namespace {

void BM_ScaleFrame(benchmark::State& state) {
    const int way = static_cast<int>(state.range(0));
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1280, 1024, 32, SDL_PIXELFORMAT_RGB888);
    auto* pixels = static_cast<std::uint32_t*>(frame->pixels);
    for (int i = 0; i < 800 * 600; ++i) pixels[i] = std::uint32_t(i) * 2654435761u;
    FrameScaler scaler;
    scaler.SetWholeFrames(way < 4);
    const Letterbox box = Letterbox::For(800, 600, 1280, 1024);
    for (auto _ : state) {
        SDL_Rect to = box.box;
        switch (way) {
            case 0:
            case 4:
                scaler.Present(frame, window, false);
                break;
            case 1:
            case 5:
                scaler.Present(frame, window, true);
                break;
            case 2:
                SDL_BlitScaled(frame, nullptr, window, &to);
                break;
            default:
                SDL_SoftStretchLinear(frame, nullptr, window, &to);
                break;
        }
        benchmark::DoNotOptimize(window->pixels);
    }
    SDL_FreeSurface(window);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_ScaleFrame)->ArgName("way")->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz
