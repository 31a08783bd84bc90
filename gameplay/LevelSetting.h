#pragma once
// The level-tuning file the levels' numbers and image names come from, and the difficulty
// applied to them.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/Battlefield.h"

namespace rz {

class TForm1;

// A level-tuning file that cannot be read: the message names the file, the line and what is
// wrong. Start-up shows it and the program ends.
class TSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the game keeps its level tuning, relative to the game directory.
inline constexpr const char* kSettingsPath = "Data/setting.txt";

// Reads the text of a tuning file into the eight file fields of every level. Lines 1-3 are
// a header; then per level one label line and eight values, each at the start of its own
// line (anything after a value on its line is ignored). Throws TSettingsError for a value that
// is not a 32-bit whole number and for a file that ends before its last value.
TLevelSettings ReadLevelSettings(std::string_view text, const std::string& fileName);

// Reads Data/setting.txt into BaseLevelSettings and LevelSettings. Throws TSettingsError when
// the file is missing or damaged.
void LoadLevelSettings(TForm1& form);

// a + b worked out in a wider type and kept within the 32-bit range: counts and intervals stop
// at the ends of what a file value can hold instead of overflowing.
inline std::int32_t ClampedSum(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Infantry, Grenades and the act's two image names of all fifteen working records.
void DefaultLevelSettings(TBattlefield& battle, std::uint8_t difficulty);
// The eight file fields of all fifteen working records, from the file's values and the
// difficulty.
void ApplyDifficulty(TBattlefield& battle, std::uint8_t difficulty);

}  // namespace rz
