#pragma once
// The game-wide variables of the battlefield: level settings, the cell grid, the counters of
// a level, the hero's sprites and the bonus table. The form holds them; the level controller
// and the game objects work on them. Plain data only: the game objects it points to are only
// declared here.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace rz {

class TGrib;
class TGridWalker;
class TVostrik;

constexpr int kLevelCount = 15;

// Which timed spawn each SpawnIntervals / SpawnTimers slot drives.
enum TSpawnKind : int {
    spExplosiveMushroom = 0,
    spPrizeMushroom = 1,
    spEnemyPlane = 2,
    spRifleman = 3,
    spSapper = 4,
    spFlamethrower = 5,
};

// The numbers and image names of one level, as the level-tuning file gives them
// (gameplay/LevelSetting.h reads it) and the difficulty changes them.
struct TLevelSetting {
    std::int32_t Infantry = 0;
    std::int32_t AllowedBreakthroughs = 0;
    std::int32_t Mushrooms = 0;
    std::int32_t Grenades = 0;
    std::string RedoubtImage;
    std::string BackgroundImage;
    std::array<std::int32_t, 6> SpawnIntervals{};
};

using TLevelSettings = std::array<TLevelSetting, kLevelCount>;

constexpr int kGridRows = 17;
constexpr int kGridCols = 23;

struct TGridCell {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::int32_t GribCount = 0;  // mushrooms (or scenery) on the cell
    std::int32_t Occupied = 0;   // 1 while a soldier holds the cell
    float CenterX = 0, CenterY = 0;
};

// One slot of the bonus table; the head-up display draws it at (X, Y).
struct TBonusSlot {
    float X = 0, Y = 0;
    bool Active = false;
    std::int32_t Counter = 0;  // rockets left (slot 2)
    std::int32_t Timer = 0;    // ticks left (slots 0, 1, 3)
};

enum TBonusSlotIndex : int {
    bsRateOfFire = 0,
    bsMagnet = 1,
    bsRockets = 2,
    bsSlowDown = 3,
    bsAirSupport = 4,
    bsPointsX5 = 5,
};

struct TIntPoint {
    std::int32_t X = 0, Y = 0;
};

struct TFloatPoint {
    float X = 0, Y = 0;
};

struct TBattlefield {
    TLevelSettings BaseLevelSettings{};
    TLevelSettings LevelSettings{};
    std::int32_t Lives = 0;
    std::int32_t Breakthroughs = 0;
    std::int32_t EnemiesAlive = 0;
    std::int32_t CellSize = 0;
    float TrenchLineY = 0;
    TIntPoint HeroTarget;
    TVostrik* HeroBody = nullptr;  // owned by the sprite engine
    TVostrik* HeroShooter = nullptr;
    bool HeroCatching = false;
    bool EnemiesMove = false;
    bool RedoubtRemovable = false;
    bool LevelRunning = false;
    std::int32_t AirSupportPresent = 0;
    std::array<TFloatPoint, 16> HelmetPositions{};  // [1..15]
    std::array<TBonusSlot, 6> BonusTable{};
    bool BonusResetPending = false;
    // Set, these settle the depth of a mushroom or of a grid walker each tick in place of the
    // game's own rules; tests put the plain walk over the whole sprite list here, to play the
    // same game both ways.
    std::function<void(TGrib&)> MushroomDepth;
    std::function<void(TGridWalker&)> WalkerDepth;

    // Rows 1..17, columns 1..23. A look-up outside the grid gets a scratch cell (blocked, so
    // nothing walks into it) and is counted, so tests can prove it never happens.
    TGridCell& Cell(int row, int col) {
        if (InGrid(row, col))
            return Grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
        ++OutsideGridAccesses;
        Outside = TGridCell{};
        Outside.GribCount = 1;
        Outside.Occupied = 1;
        return Outside;
    }
    static bool InGrid(int row, int col) {
        return row >= 1 && row <= kGridRows && col >= 1 && col <= kGridCols;
    }
    // A cell a grid walker may step into.
    bool CellFree(int row, int col) {
        if (!InGrid(row, col)) return false;
        const TGridCell& c = Cell(row, col);
        return c.GribCount == 0 && c.Occupied == 0;
    }
    // The current level's working record (level 1 for a level outside 1..15).
    TLevelSetting& Level(std::int32_t currentLevel) {
        const int i = currentLevel >= 1 && currentLevel <= kLevelCount ? currentLevel - 1 : 0;
        return LevelSettings[static_cast<std::size_t>(i)];
    }

    std::array<std::array<TGridCell, kGridCols>, kGridRows> Grid{};
    TGridCell Outside;
    std::int64_t OutsideGridAccesses = 0;
};

}  // namespace rz
