#include "screens/HighScoreInsert.h"

#include "shell/Decimal.h"

namespace rz {

int InsertScoreIntoTable(std::array<THighScoreEntry, 11>& table, int difficulty,
                         const std::string& name, std::int32_t score) {
    const std::size_t d = static_cast<std::size_t>(difficulty) + 1;
    if (d < 1 || d > 3) return 0;
    int row = 0;
    for (int r = 1; r <= 10 && row == 0; ++r) {
        // A stored score that is not a number (a damaged Config.cfg) is worth nothing: the
        // new score takes its place instead of stopping the game.
        const auto stored = ParseDecimal(table[static_cast<std::size_t>(r)].Score[d]);
        if (!stored || *stored <= score) row = r;
    }
    if (row == 0) return 0;
    for (int i = 9; i >= row; --i) {
        THighScoreEntry& from = table[static_cast<std::size_t>(i)];
        THighScoreEntry& to = table[static_cast<std::size_t>(i) + 1];
        to.Name[d] = from.Name[d];
        to.Score[d] = from.Score[d];
    }
    THighScoreEntry& entry = table[static_cast<std::size_t>(row)];
    entry.Name[d] = name;
    entry.Score[d] = std::to_string(score);
    return row;
}

}  // namespace rz
