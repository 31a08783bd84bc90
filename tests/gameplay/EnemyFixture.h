#pragma once
// The game fixture with the sappers, riflemen, flamethrowers, paratroopers, planes and bonus
// items installed, their images, and a quiet level to put them on.

#include "gameplay/GameAccess.h"
#include "gameplay/InstallEnemies.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {

constexpr int kPlantPatterns = 5;  // "nemec_3_bomba"
constexpr int kFlamePatterns = 5;  // "nemec_7_ogon"

inline void AddEnemyImages(FakeImageList& images) {
    for (const char* n : {"nemec_3", "nemec_4", "nemec_4_left", "nemec_4_right", "nemec_4_strelba",
                          "nemec_6", "nemec_7"})
        images.Add(n, 60, 80, 4);
    images.Add("nemec_3_bomba", 60, 80, kPlantPatterns);
    images.Add("nemec_7_ogon", 60, 80, kFlamePatterns);
    images.Add("bomba", 20, 20, 1);
    images.Add("avia_bomb", 20, 40, 1);
    images.Add("plane_rus", 160, 100, 2);
    images.Add("plane_nem", 160, 100, 2);
    for (const char* n : {"bonus_gun", "bonus_magnit", "bonus_rocket", "bonus_zamedl", "bonus_4",
                          "bonus_x5", "bonus_7", "bonus_lopata", "bonus_gr_plus"})
        images.Add(n, 40, 40, 4);
}

class EnemyTest : public GameTest {
  protected:
    EnemyTest() {
        AddEnemyImages(fp.images);
        InstallEnemies(*form);
    }
    // Level 2 on "fon_1", under a title that does not run out: no infantry comes and the hero
    // stands still. The scenery's cells are freed for a clean grid.
    void SetUp() override {
        StartGame(2);
        GP().LevelTitleFrames = 1 << 30;
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = 0;
    }
    // Every later Random(n) must be scripted.
    ScriptedRandom& R() { return fp.random; }
    // Scripted values with the ranges they must be asked for, as (value, n) pairs.
    void Script(std::initializer_list<std::pair<int, int>> values) {
        for (auto [v, n] : values) fp.random.Push(v, n);
    }
    TGrib* MushroomAt(int row, int col, int kind = 1) {
        const TGridCell& cell = B().Cell(row, col);
        return new TGrib(&E(), kind, cell.CenterX, cell.CenterY, col, row);
    }
    // Ticks until pred holds (at most limit); the number of ticks run, or -1.
    template <class Pred>
    int TickUntil(Pred pred, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (pred()) return i;
        }
        return -1;
    }
    // The sprite is still in the engine and not flagged dead. Safe for a sprite already freed:
    // only the pointer is compared.
    bool Alive(const TSprite* sprite) {
        for (TSprite* s : E().Sprites)
            if (s == sprite) return !s->IsDead;
        return false;
    }
    // Points earned: the score and the points still to be counted into it.
    int Points() { return form->GetScore() + form->G.PendingScore; }
};

}  // namespace rz::test
