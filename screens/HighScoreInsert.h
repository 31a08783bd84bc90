#pragma once
// A final score's place in the local high-score table of one difficulty.

#include <array>
#include <cstdint>
#include <string>

#include "shell/Form1.h"

namespace rz {

// Puts name and score into the difficulty's column (0 easy, 1 medium, 2 hard) at the first
// row whose score is not above it, moving the rows below down one and dropping row 10.
// Returns that row (1 to 10), or 0 when the score is below all ten and nothing changed.
int InsertScoreIntoTable(std::array<THighScoreEntry, 11>& table, int difficulty,
                         const std::string& name, std::int32_t score);

}  // namespace rz
