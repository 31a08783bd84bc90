// Data/setting.txt as it may stand on the disk: any bytes. Whatever reads is then adjusted for
// every difficulty and counted down by the spawn timers, as the level start and the game tick
// do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/LevelSetting.h"
#include "shell/Battlefield.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rz::TLevelSettings levels;
    try {
        levels = rz::ReadLevelSettings(text, "Data/setting.txt");
    } catch (const rz::TSettingsError& e) {
        // Damage is told with the file's name and a line.
        if (std::string_view(e.what()).rfind("Data/setting.txt, line ", 0) != 0) __builtin_trap();
        return 0;
    }
    rz::TBattlefield battle;
    battle.BaseLevelSettings = levels;
    battle.LevelSettings = levels;
    for (std::uint8_t difficulty = 0; difficulty < 4; ++difficulty) {
        rz::DefaultLevelSettings(battle, difficulty);
        rz::ApplyDifficulty(battle, difficulty);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const rz::TLevelSetting& base = battle.BaseLevelSettings[i];
            const rz::TLevelSetting& level = battle.LevelSettings[i];
            // Medium plays the file's values exactly.
            if (difficulty == 1 &&
                (level.Mushrooms != base.Mushrooms || level.SpawnIntervals != base.SpawnIntervals ||
                 level.AllowedBreakthroughs != base.AllowedBreakthroughs))
                __builtin_trap();
            // The timers count down from any interval without overflowing, and one at the
            // bottom of the range still spawns at once.
            for (const std::int32_t interval : level.SpawnIntervals) {
                const std::int32_t next = rz::ClampedSum(interval, -1);
                if (interval > INT32_MIN && next != interval - 1) __builtin_trap();
                if (interval <= 0 && next > 0) __builtin_trap();
            }
        }
    }
    return 0;
}
