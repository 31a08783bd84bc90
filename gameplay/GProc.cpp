/*
 * Sets up a level in the shared battle state, restarts it after a lost life, clears its sprites,
 * and turns field positions into grid cells. A new level goes through StartLevel, which runs
 * InitLevel and then lays out the redoubt, the grid and the scenery. A lost life runs
 * ClearBattlefield and InitLevel only, so the grid and scenery carry over. InitLevel overwrites
 * the two hero pointers that ClearBattlefield uses, so the clearing has to come first.
 */
#include "gameplay/GProc.h"

#include "gameplay/Elka.h"
#include "gameplay/GameAccess.h"
#include "gameplay/GameScreen.h"
#include "gameplay/Grib.h"
#include "gameplay/LevelSetting.h"
#include "gameplay/M_Object.h"
#include "gameplay/Redut.h"
#include "gameplay/Tree.h"
#include "gameplay/Vostrik.h"
#include "sprites/SafeConvert.h"

namespace rz {

namespace {

// Calls Dead on every live sprite that is not kept, pass after pass until a pass flags and adds
// nothing: a Dead may insert sprites by depth (a bonus item granting as it goes, a mushroom's
// dust), which push the ones a pass has yet to reach out of its count. A quiet pass has seen
// the whole list. (A shadow reached before its owner stays until the owner's Dead.)
template <class Kept>
void ClearUntilQuiet(TSpriteEngine& engine, Kept kept) {
    for (bool busy = true; busy;) {
        busy = false;
        // The count is fixed for one pass. If it is 10 and a Dead inserts a sprite at a lower
        // index, the last one moves to index 10, out of reach until the next pass.
        const std::int32_t count = engine.GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            TSprite* s = engine.GetItem(i);
            if (!s || s->IsDead || kept(*s)) continue;
            s->Dead();
            // Checked after the call, because a sprite may decline to die; counting it as progress
            // would keep the loop running forever.
            if (s->IsDead) busy = true;
        }
        if (engine.GetCount() != count) busy = true;
    }
}

}  // namespace

TSpriteEngine* TGProc::Engine() const {
    return Form.SpriteEngine.get();
}

void TGProc::InitLevel() {
    TBattlefield& battle = Form.G.Battle;
    // Without a clock the seed is 0, so every level starts from the same random state.
    const std::uint64_t seed =
        Form.P.clock ? Form.P.clock->Now() * 1000u + Form.P.clock->GetTickCount() : 0;
    Form.P.random->Seed(seed);
    LevelTitleFrames = 300;
    InfantryPhase = 2;
    GameOver = false;
    const int width = Form.Device.Width(), height = Form.Device.Height();
    battle.HeroTarget = {RoundToInt(width / 2.0), RoundToInt(height - 20.0)};
    auto place = [width, height](TVostrik* hero) {
        hero->SetX(static_cast<float>(width) / 2);
        // The draw offset is added before scaling: with a height of 600, a pattern of 60, an
        // offset of -30 and a scale of 1, Y becomes 570.
        hero->SetY(static_cast<float>(height) -
                   (static_cast<float>(hero->GetPatternHeight()) + hero->DrawOffsetY) *
                       hero->ScaleY);
    };
    battle.HeroBody = new TVostrik(Engine(), 1);
    place(battle.HeroBody);
    battle.HeroShooter = new TVostrik(Engine(), 0);
    place(battle.HeroShooter);
    Form.Mouse.Initialize();
    battle.Breakthroughs = 0;
    battle.EnemiesAlive = 0;
    InfantryTimer = 30;
    InfantrySpawned = 0;
    MushroomTimer = 5;
    MushroomsPlaced = 0;
    PlaceMushrooms = true;
    RestoreTimer = 0;
    StageWon = false;
    AirSupportCalled = false;
    battle.AirSupportPresent = 0;
    battle.EnemiesMove = true;
    battle.RedoubtRemovable = false;
    // The timers start from the working values as they stand before the recomputation below.
    SpawnTimers = CurrentLevelSetting(Form).SpawnIntervals;
    battle.LevelRunning = false;
    // Bonus slots are refilled only on request, so they outlast a lost life. Slot 0 gets 150, slot
    // 1 gets 200, and so on.
    if (battle.BonusResetPending) {
        for (std::size_t i = 0; i < battle.BonusTable.size(); ++i)
            battle.BonusTable[i] = TBonusSlot{5, 150 + 50 * static_cast<float>(i), false, 0, 0};
        battle.BonusResetPending = false;
    }
    // Index 0 is left alone; entries 1 to 15 run down the right side from y 125 to 475.
    for (int i = 1; i <= 15; ++i)
        battle.HelmetPositions[static_cast<std::size_t>(i)] = {static_cast<float>(width - 30),
                                                               static_cast<float>(100 + 25 * i)};
    DefaultLevelSettings(battle, Form.G.Difficulty);
    ApplyDifficulty(battle, Form.G.Difficulty);
}

void TGProc::StartLevel() {
    InitLevel();
    new TRedut(Engine());
    TBattlefield& battle = Form.G.Battle;
    battle.CellSize = 35;
    const int size = battle.CellSize;
    for (int r = 1; r <= kGridRows; ++r) {
        for (int c = 1; c <= kGridCols; ++c) {
            TGridCell& cell = battle.Cell(r, c);
            // Rows and columns count from 1. Row 2, column 3 spans x 70 to 105 and y 35 to 70,
            // with its centre at 88, 53.
            cell.X1 = size * (c - 1);
            cell.Y1 = size * (r - 1);
            cell.X2 = size * c;
            cell.Y2 = size * r;
            cell.GribCount = 0;
            cell.Occupied = 0;
            cell.CenterX = static_cast<float>(size * c - 17);
            cell.CenterY = static_cast<float>(size * r - 17);
        }
    }
    const std::string& background = CurrentLevelSetting(Form).BackgroundImage;
    TSpriteEngine* engine = Engine();
    // Marks a cell as holding a mushroom though no sprite is made, for ground under scenery. It
    // must follow the grid loop, which zeroes the counts.
    auto block = [&battle](int row, int col) { battle.Cell(row, col).GribCount = 1; };
    if (background == "fon_2") {
        new TElka(engine);
        new TM_Object(engine, 0, 547, 200);
        new TTree(engine, 5, 195, 150);
        new TTree(engine, 6, 401, 390);
        new TTree(engine, 6, 650, 125);
        block(5, 6);
        block(12, 12);
        block(10, 17);
        block(4, 19);
    } else if (background == "fon_3") {
        new TM_Object(engine, 1, 234, 187);
        block(9, 8);
    } else if (background == "fon_1") {
        new TTree(engine, 1, 152, 245);
        new TTree(engine, 2, 288, 109);
        new TTree(engine, 3, 674, 156);
        new TTree(engine, 4, 475, 288);
        block(4, 9);
        block(8, 5);
        block(9, 14);
        block(6, 20);
    }
}

void TGProc::ClearBattlefield() {
    InfantryPhase = 1;
    TBattlefield& battle = Form.G.Battle;
    if (battle.HeroBody) battle.HeroBody->Dead();
    if (battle.HeroShooter) battle.HeroShooter->Dead();
    // Mushrooms, scenery, the redoubt and the cursor are spared by name, so a new sprite type is
    // swept unless its name is added here.
    ClearUntilQuiet(*Engine(), [](const TSprite& s) {
        const std::string& n = s.Name;
        return n == "cursor" || n == "grib" || n == "tree" || n == "elka" || n == "mobject" ||
               n == "redut";
    });
}

void TGProc::ClearAllSprites() {
    // Stays raised until the next InitLevel lowers it.
    Form.G.Battle.RedoubtRemovable = true;
    ClearUntilQuiet(*Engine(), [](const TSprite& s) { return s.Name == "cursor"; });
    ClearBattlefield();
}

void TGProc::HeroKilled() {
    TBattlefield& battle = Form.G.Battle;
    // The last life is not subtracted: at 1 the counter stays at 1 and the field is left as it
    // stands.
    if (battle.Lives <= 1) {
        GameOver = true;
        if (Form.StateHandlers[gsGameOver].Enter) Form.StateHandlers[gsGameOver].Enter();
        return;
    }
    battle.Lives -= 1;
    ClearBattlefield();
    InitLevel();
    // Has to come after InitLevel, which sets it to true.
    PlaceMushrooms = false;
    LeaveGame(Form);
    EnterGame(Form);
    TSpriteEngine* engine = Engine();
    const std::int32_t count = engine->GetCount();
    int destroyed = 0;
    // The first sprite of the list is never looked at.
    for (std::int32_t i = 1; i < count; ++i) {
        TSprite* s = engine->GetItem(i);
        if (!s || s->Name != "grib" || s->IsDead || destroyed >= 10) continue;
        // The cast rests on the name alone, so only a TGrib may be called "grib".
        static_cast<TGrib*>(s)->Kill(1);
        Form.PlaySound("grib_effect");
        ++destroyed;
    }
}

// The clouds are hidden, not killed, so they stay in the engine's list.
void TGProc::HideDust() {
    TSpriteEngine* engine = Engine();
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = engine->GetItem(i); s && s->Name == "dust") s->Visible = false;
}

// Reads the centres StartLevel stored. Both bounds are strict: column 3, centre 88, takes x above
// 71 and below 106. An x that fits no column gives 1.
std::int32_t GridColumnAt(TForm1& form, float x) {
    std::int32_t result = 1;
    for (int c = 1; c <= kGridCols; ++c) {
        const float cx = form.G.Battle.Cell(1, c).CenterX;
        if (cx - 17 < x && x < cx + 18) result = c;
    }
    return result;
}

// Works as GridColumnAt does, on the centres of column 1: y 60 falls between 36 and 71, so it
// gives row 2.
std::int32_t GridRowAt(TForm1& form, float y) {
    std::int32_t result = 1;
    for (int r = 1; r <= kGridRows; ++r) {
        const float cy = form.G.Battle.Cell(r, 1).CenterY;
        if (cy - 17 < y && y < cy + 18) result = r;
    }
    return result;
}

// Flips each sprite's own flag, so a second call brings back the earlier view.
void ToggleScenery(TForm1& form) {
    TSpriteEngine* engine = form.SpriteEngine.get();
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = engine->GetItem(i);
        if (s && (s->Name == "tree" || s->Name == "elka" || s->Name == "mobject"))
            s->Visible = !s->Visible;
    }
}

}  // namespace rz
