// Config.cfg as the player's disk may hold it: any bytes at all.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AudioVolume.h"
#include "shell/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rz::TGameVars g;
    std::array<std::string, 10> players;
    std::array<rz::THighScoreEntry, 11> highScores;
    rz::ReadConfig(std::string_view(reinterpret_cast<const char*>(data), size),
                   {g, players, highScores});
    // Whatever the file said, the counts stay usable as indexes.
    if (g.PlayerCount < 0 || g.PlayerCount > 10) __builtin_trap();
    if (g.KeyCount < 4 || g.KeyCount > 21) __builtin_trap();
    if (g.CurrentPlayer < 0 || g.CurrentPlayer > (g.PlayerCount > 0 ? g.PlayerCount - 1 : 0))
        __builtin_trap();
    // Whatever volume the file gave, the sound back ends get one of their own range.
    for (const std::int32_t volume : {g.MusicVolume, g.EffectsVolume})
        for (const int full : {rz::kMixerFullVolume, rz::kSongPlayerFullVolume}) {
            const int scaled = rz::ScaleGameVolume(volume, full);
            if (scaled < 0 || scaled > full) __builtin_trap();
        }
    // What was read writes back and reads the same.
    const std::string written = rz::WriteConfig({g, players, highScores});
    rz::TGameVars g2;
    std::array<std::string, 10> players2;
    std::array<rz::THighScoreEntry, 11> highScores2;
    if (rz::ReadConfig(written, {g2, players2, highScores2}).damaged) __builtin_trap();
    if (g2.PlayerCount != g.PlayerCount || g2.KeyCount != g.KeyCount || g2.Keys != g.Keys)
        __builtin_trap();
    return 0;
}
