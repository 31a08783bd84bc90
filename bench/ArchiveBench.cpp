// Start-up loading: the three archives of the game directory read into the SDL image and
// font lists on the software renderer, as the device initialisation does it.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/Archive.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontList.h"
#include "platform/sdl/SdlImageList.h"

namespace rz {
namespace {

// Two timings share this list: one opens each archive and unpacks its records into a reused
// string, the other builds a device and both lists afresh on every pass. The second treats entries
// by position, so their order matters: images are loaded from the first two, fonts from all three.
// An archive that fails to open ends either run with its error text.
const char* const kArchives[] = {"/Data/data.vrk", "/Data/gdata.vrk", "/Data/data1.vrk"};

void ArchiveOpenAndUnpack(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const char* name : kArchives) {
            Archive archive;
            if (!archive.Open(std::string(RZ_GAME_DIR) + name)) {
                state.SkipWithError(archive.Error().c_str());
                return;
            }
            std::string record;
            for (std::size_t i = 0; i < archive.Count(); ++i) {
                archive.Read(i, record);
                bytes += record.size();
            }
        }
    }
    // A total over all iterations, which the library divides by the elapsed time to get a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(ArchiveOpenAndUnpack)->Unit(benchmark::kMillisecond);

void StartupLoading(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    int images = 0, fonts = 0;
    for (auto _ : state) {
        auto device = SdlDevice::ForSurface(surface);
        if (!device->Initialize()) {
            state.SkipWithError(device->Error().c_str());
            // Leaving by break still reaches the SDL_FreeSurface below.
            break;
        }
        // Declared after the device, so both lists are destroyed before the canvas they were
        // given.
        SdlImageList imageList(device->Canvas());
        SdlFontList fontList(device->Canvas());
        std::string error;
        bool ok = true;
        for (int i = 0; i < 3 && ok; ++i) {
            Archive archive;
            ok = archive.Open(std::string(RZ_GAME_DIR) + kArchives[i], i == 2);
            if (ok && i < 2) ok = imageList.LoadFromArchive(archive, error);
            if (ok) ok = fontList.LoadFromArchive(archive, error);
            // Open reports through the archive itself, so its text is copied before the archive
            // goes out of scope; a loader's own message is kept.
            if (!ok && error.empty()) error = archive.Error();
        }
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        images = imageList.Count();
        fonts = fontList.Count();
    }
    state.counters["images"] = images;
    state.counters["fonts"] = fonts;
    SDL_FreeSurface(surface);
}
BENCHMARK(StartupLoading)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rz
