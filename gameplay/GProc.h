#pragma once
// The level and gameplay controller: prepares and builds levels, runs the per-tick logic of
// the playing state (score, mushrooms, infantry, timed spawns, end of stage, overrun) and
// draws the head-up display and the backgrounds.

#include <array>
#include <cstdint>

#include "gameplay/LaterObjects.h"

namespace rz {

class TForm1;
class TSpriteEngine;

class TGProc {
  public:
    explicit TGProc(TForm1& form) : Form(form) {}

    std::int32_t LevelTitleFrames = 0;
    // 2 the infantry is being sent, 0 all of it has been sent, 1 overrun or cleared.
    std::uint8_t InfantryPhase = 0;
    std::int32_t InfantryTimer = 0;
    std::int32_t InfantrySpawned = 0;
    std::int32_t MushroomTimer = 0;
    std::int32_t MushroomsPlaced = 0;
    std::array<std::int32_t, 6> SpawnTimers{};
    std::int32_t RestoreTimer = 0;
    bool StageWon = false;
    std::int32_t EndDelay = 0;
    bool PlaceMushrooms = false;
    bool AirSupportCalled = false;
    // The hero's last life has gone and the field is cleared: until the next level start the
    // game tick only counts the score.
    bool GameOver = false;

    // The makers of the objects built elsewhere.
    TLaterObjects Later;

    // --- level start and clearing ---
    void InitLevel();
    void StartLevel();
    void ClearBattlefield();
    void ClearAllSprites();
    void HeroKilled();
    void HideDust();

    // --- the playing state's tick ---
    void GameTick();
    void SpawnMushroomA();
    void SpawnMushroomB();
    void SpawnEnemyPlane();
    void SpawnRifleman();
    void SpawnSapper();
    void SpawnFlamethrower();
    void CallAirSupport();
    void CountMushroomBonus();

    // --- drawing ---
    void DrawLevelBackground();
    void DrawScenery();
    void DrawHud();

  private:
    TSpriteEngine* Engine() const;
    // A column of the top row moved off the columns that the background's scenery blocks.
    std::int32_t OffScenery(std::int32_t col) const;

    TForm1& Form;
};

// Grid column of an X (1 outside the grid or on a boundary), and grid row of a Y.
std::int32_t GridColumnAt(TForm1& form, float x);
std::int32_t GridRowAt(TForm1& form, float y);
// Flips the visibility of the scenery sprites (trees, stumps, the fir, the lamp post).
void ToggleScenery(TForm1& form);
// The background and the redoubt picture of the act of CurrentLevel.
void DrawBackgroundLayers(TForm1& form);

}  // namespace rz
