#pragma once
// Config.cfg: one encoded value a line, CP1251, CR LF. The options, the volumes, the country,
// the player name, the three high-score tables, the profiles and the key bindings.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/Form1.h"

namespace rz {

// The longest names the game's edit boxes take: a profile's (and so a high-score row's) and
// the country's. The layout's boxes have these lengths.
inline constexpr std::size_t kNameLength = 16;
inline constexpr std::size_t kCountryLength = 20;

// The variables the file holds.
struct ConfigValues {
    TGameVars& G;
    std::array<std::string, 10>& Players;
    std::array<THighScoreEntry, 11>& HighScores;
};

// What was wrong with a damaged file: the first problem, with its line (1-based).
struct ConfigProblem {
    bool damaged = false;
    int line = 0;
    std::string what;
    // The names read longer than their boxes take, which were cut to fit: what they were
    // ("the country, 2 profile names"), empty when none.
    std::string cut;
};

// Sets the variables from the file's bytes. Values that read cleanly are kept; a bad
// number, a missing line or a count out of range leaves the values concerned as they were
// (the start-up's defaults) and is reported in the result. Names longer than their boxes
// take are cut to fit, which is no damage. Never throws on any input.
ConfigProblem ReadConfig(std::string_view bytes, ConfigValues values);

// The file's bytes. Country and PlayerName are filled and stripped of their '%' on the
// variables themselves, as the game always did.
std::string WriteConfig(ConfigValues values);

}  // namespace rz
