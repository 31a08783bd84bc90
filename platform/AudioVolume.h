#pragma once
// The game's volumes (0..250) on the scale of the sound back end. Config.cfg's volumes are
// used as the file gives them, so any int arrives here.

#include <algorithm>

namespace rz {

constexpr int kGameFullVolume = 250;
constexpr int kMixerFullVolume = 128;       // SDL_mixer's channel volume
constexpr int kSongPlayerFullVolume = 100;  // libxmp's player volume

// volume clamped to 0..250 first, then scaled to 0..full (full at most 1000), halves up.
constexpr int ScaleGameVolume(int volume, int full) {
    const int v = std::clamp(volume, 0, kGameFullVolume);
    return (v * full + kGameFullVolume / 2) / kGameFullVolume;
}

}  // namespace rz
