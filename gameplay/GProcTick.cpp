/*
 * Advances the battle by one tick: it pays out pending score, places mushrooms, moves and fires
 * the hero, sends infantry, watches for a won stage or an overrun, and runs the spawn timers.
 * GameTick takes these steps in a fixed order and leaves the timed objects to the spawn methods.
 * InfantryPhase ties the steps together: the stage cannot be won while it is 2, and an overrun
 * sets it to 1. The planes and the special soldiers are made through the functions in Later, each
 * tested first because it may be unset.
 */
#include "gameplay/Dust.h"
#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Granata.h"
#include "gameplay/Grib.h"
#include "gameplay/LevelSetting.h"
#include "gameplay/Nemec.h"
#include "gameplay/Text.h"
#include "gameplay/Vostrik.h"

namespace rz {

void TGProc::GameTick() {
    TGameVars& g = Form.G;
    TBattlefield& battle = g.Battle;

    // The step shrinks with what is left, so it never takes more than is pending. A pending 1250
    // drops by 100 three times to 950, by 10 for 85 ticks to 100, then by 1 for 100 ticks.
    if (g.PendingScore > 0) {
        const std::int32_t step = g.PendingScore > 1000 ? 100 : g.PendingScore > 100 ? 10 : 1;
        Form.SetScore(Form.GetScore() + step);
        g.PendingScore -= step;
    } else {
        g.PendingScore = 0;
    }

    // The death that ended the game was reported from this update's move pass: its step of
    // points still counts, but nothing more is made or spawned on the cleared field.
    if (GameOver) return;

    if (PlaceMushrooms) {
        --MushroomTimer;
        const std::int32_t level = g.CurrentLevel;
        const std::int32_t wanted = CurrentLevelSetting(Form).Mushrooms;
        // At most one mushroom is placed every ten ticks, and only on levels 1, 6 and 11. The
        // timer is rearmed even when the cell drawn is taken; that try does not count, and another
        // cell is drawn ten ticks later.
        if ((level == 1 || level == 6 || level == 11) && MushroomTimer <= 0 &&
            MushroomsPlaced < wanted) {
            const std::int32_t c = Random(Form, 23) + 1;
            const std::int32_t r = Random(Form, 13) + 2;
            const TGridCell& cell = battle.Cell(r, c);
            if (cell.GribCount == 0 && cell.Occupied == 0) {
                ++MushroomsPlaced;
                // Cells are 35 pixels wide, and an offset of 10 to 24 keeps the point inside its
                // own cell: column 3 starts at 70 and gives 80 to 94.
                const float x = static_cast<float>(35 * (c - 1) + 10 + Random(Form, 15));
                const float y = static_cast<float>(35 * (r - 1) + 10 + Random(Form, 15));
                new TGrib(Engine(), Random(Form, 5) + 1, x, y, c, r);
            }
            MushroomTimer = 10;
            if (MushroomsPlaced >= wanted) PlaceMushrooms = false;
        }
    }

    if (g.GameState == gsGame) {
        Form.Mouse.Update();
        battle.HeroTarget.X += Form.Mouse.DeltaX();
        battle.HeroTarget.Y += Form.Mouse.DeltaY();
        if (Form.Mouse.Pressed(0) || Form.Keyboard.Key(TForm1::VirtualKeyToScanCode(g.Keys[2]))) {
            if (battle.HeroShooter) battle.HeroShooter->Fire();
        }
    }

    if (InfantryPhase == 2 && battle.LevelRunning) {
        --InfantryTimer;
        const std::int32_t infantry = CurrentLevelSetting(Form).Infantry;
        if (InfantrySpawned < infantry && InfantryTimer <= 0) {
            // Lanes count from 0 but grid columns from 1. Lane 22 gives x = 35 * 22 + 17 = 787,
            // the middle of column 23, hence the lane + 1 passed below. Levels 1 to 3 use this
            // lane alone.
            std::int32_t lane = 22;
            const std::int32_t level = g.CurrentLevel;
            if (level >= 4 && level <= 7) {
                static constexpr std::int32_t kLanes[3] = {22, 0, 11};
                lane = kLanes[Random(Form, 3)];
            } else if (level >= 8 && level <= 10) {
                static constexpr std::int32_t kLanes[4] = {22, 0, 6, 14};
                lane = kLanes[Random(Form, 4)];
            } else if (level >= 11 && level <= 15) {
                lane = Random(Form, 21) + 1;
            }
            const float x = static_cast<float>(35 * lane + 17);
            new TNemec(Engine(), x, -5, x, 7, lane + 1, 0);
            InfantryTimer = 70;
            ++InfantrySpawned;
            // Leaving phase 2 with the last soldier is what lets the check for a won stage begin.
            if (InfantrySpawned == infantry) InfantryPhase = 0;
        }
    }

    TLevelSetting& setting = CurrentLevelSetting(Form);
    // While the field is empty, each tick lets CountMushroomBonus go on restoring damaged
    // mushrooms. Once it sets StageWon the delay runs down from 200, with the first step taken in
    // that same tick.
    if (battle.EnemiesAlive <= 0 && InfantryPhase != 2 && battle.Lives > 0 &&
        battle.Breakthroughs < setting.AllowedBreakthroughs) {
        CountMushroomBonus();
        if (StageWon) --EndDelay;
        // Not over the quit question or the pause this tick's keys opened: the stage's end
        // then comes in the next tick of play.
        if (StageWon && EndDelay <= 0 && Form.MayLeavePlayFor(gsStageComplete) &&
            Form.StateHandlers[gsStageComplete].Enter)
            Form.StateHandlers[gsStageComplete].Enter();
    }

    // Phase 1 makes this happen once, even though the breakthroughs may stay at the limit. It also
    // stops the infantry, which is sent only in phase 2.
    if (battle.Breakthroughs >= setting.AllowedBreakthroughs && InfantryPhase != 1) {
        for (std::int32_t i = 0; i < setting.Grenades; ++i) {
            auto* grenade = new TGranata(Engine());
            // On a screen 800 wide this gives 50 to 749, which keeps the grenades away from both
            // sides.
            const float x = static_cast<float>(50 + Random(Form, Form.Device.Width() - 100));
            grenade->SetPos(x, battle.TrenchLineY - 10);
        }
        InfantryPhase = 1;
    }

    for (std::size_t k = 0; k < SpawnTimers.size(); ++k) {
        // The same k indexes the timers, the cases below and the level's intervals, so all three
        // must keep one order.
        SpawnTimers[k] = ClampedSum(SpawnTimers[k], -1);
        if (SpawnTimers[k] > 0) continue;
        switch (k) {
            case spExplosiveMushroom:
                SpawnMushroomA();
                break;
            case spPrizeMushroom:
                SpawnMushroomB();
                break;
            case spEnemyPlane:
                SpawnEnemyPlane();
                break;
            case spRifleman:
                SpawnRifleman();
                break;
            case spSapper:
                SpawnSapper();
                break;
            default:
                SpawnFlamethrower();
                break;
        }
        // This is a reference, so the fallback of 1500 is written into the level's setting itself.
        // The timer is rearmed even if nothing was made: a mushroom that drew a taken cell waits a
        // whole interval for its next try.
        std::int32_t& interval = CurrentLevelSetting(Form).SpawnIntervals[k];
        if (interval <= 0) interval = 1500;
        SpawnTimers[k] = interval;
    }

    if (AirSupportCalled) CallAirSupport();
}

void TGProc::SpawnMushroomA() {
    // The column is drawn before the row.
    const std::int32_t c = Random(Form, 21) + 2;
    // Columns 2 to 22 and rows 2 to 14 can come up. A taken cell ends the attempt without another
    // draw.
    const std::int32_t r = Random(Form, 13) + 2;
    const TGridCell& cell = Form.G.Battle.Cell(r, c);
    if (cell.GribCount != 0 || cell.Occupied != 0) return;
    const float x = static_cast<float>(35 * (c - 1) + 10 + Random(Form, 15));
    const float y = static_cast<float>(35 * (r - 1) + 10 + Random(Form, 15));
    new TGrib(Engine(), 6, x, y, c, r);
}

void TGProc::SpawnMushroomB() {
    const std::int32_t c = Random(Form, 21) + 2;
    // Rows run from 5 to 14 here, so kind 7 never appears in rows 2 to 4, where kind 6 can.
    const std::int32_t r = Random(Form, 10) + 5;
    const TGridCell& cell = Form.G.Battle.Cell(r, c);
    if (cell.GribCount != 0 || cell.Occupied != 0) return;
    const float x = static_cast<float>(35 * (c - 1) + 10 + Random(Form, 15));
    const float y = static_cast<float>(35 * (r - 1) + 10 + Random(Form, 15));
    new TGrib(Engine(), 7, x, y, c, r);
}

// The plane crosses the whole width, from 20 pixels outside one side to 20 outside the other. Its
// start and end heights are drawn separately, each from 50 to 149, so the path may slant.
void TGProc::SpawnEnemyPlane() {
    const float width = static_cast<float>(Form.Device.Width());
    const std::int32_t side = Random(Form, 2);
    const float startY = static_cast<float>(50 + Random(Form, 100));
    const float targetY = static_cast<float>(50 + Random(Form, 100));
    const float startX = side == 0 ? -20 : width + 20;
    const float targetX = side == 0 ? width + 20 : -20;
    if (Later.PlaneNem) Later.PlaneNem(Engine(), startX, startY, targetX, targetY);
}

// One step to the left is enough because no two blocked columns of a background are neighbours: on
// "fon_1", 9 becomes 8, which is free. The names must match those that DefaultLevelSettings
// assigns.
std::int32_t TGProc::OffScenery(std::int32_t col) const {
    const std::string& background = CurrentLevelSetting(Form).BackgroundImage;
    if (background == "fon_1") {
        if (col == 5 || col == 9 || col == 14 || col == 20) return col - 1;
    } else if (background == "fon_2") {
        if (col == 6 || col == 12 || col == 17 || col == 19) return col - 1;
    } else if (background == "fon_3") {
        if (col == 8) return 7;
    }
    return col;
}

// Start and target share one x, so he is sent straight down from above the screen, to a depth of
// 100 to 299.
void TGProc::SpawnRifleman() {
    const std::int32_t c = OffScenery(Random(Form, 22) + 2);
    const float x = Form.G.Battle.Cell(1, c).CenterX;
    const float targetY = static_cast<float>(100 + Random(Form, 200));
    if (Later.Nemec4) Later.Nemec4(Engine(), x, -20, x, targetY);
}

void TGProc::SpawnSapper() {
    const std::int32_t c = OffScenery(Random(Form, 23) + 1);
    const float x = Form.G.Battle.Cell(1, c).CenterX;
    const float targetY = static_cast<float>(10 + Random(Form, 200));
    if (Later.Nemec3) Later.Nemec3(Engine(), x, -20, x, targetY);
}

void TGProc::SpawnFlamethrower() {
    const std::int32_t c = OffScenery(Random(Form, 23) + 1);
    const float x = Form.G.Battle.Cell(1, c).CenterX;
    if (Later.Nemec7) Later.Nemec7(Engine(), x, -20, x, 600);
}

void TGProc::CallAirSupport() {
    // The request is cleared before the test, so one made while air support is present is dropped
    // and not kept for later.
    AirSupportCalled = false;
    if (Form.G.Battle.AirSupportPresent != 0) return;
    const float width = static_cast<float>(Form.Device.Width());
    const std::int32_t side = Random(Form, 2);
    const float startY = static_cast<float>(40 + Random(Form, 312));
    const float targetY = static_cast<float>(40 + Random(Form, 312));
    const float startX = side == 0 ? -20 : width + 20;
    const float targetX = side == 0 ? width + 20 : -20;
    if (Later.PlaneRus)
        Later.PlaneRus(Engine(), startX, startY, targetX, targetY, Form.G.CurrentLevel);
}

// Restores one damaged ordinary mushroom per search. A repair sets RestoreTimer to 10, so nine
// calls only count down and the tenth searches again. A search that finds none declares the stage
// won; the early return after that keeps EndDelay from being put back to 200 each tick.
void TGProc::CountMushroomBonus() {
    --RestoreTimer;
    if (RestoreTimer > 0 || StageWon) return;
    TSpriteEngine* engine = Engine();
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = engine->GetItem(i);
        if (!s) continue;
        const std::string& image = s->ImageName;
        if (image != "grib_1" && image != "grib_2" && image != "grib_3" && image != "grib_4" &&
            image != "grib_5")
            continue;
        // The image name does not prove the type, since THelp_Sprite can show the same pictures.
        // Stage 1 is an undamaged mushroom and is passed over.
        auto* grib = dynamic_cast<TGrib*>(s);
        if (!grib || grib->DamageStage <= 1) continue;
        grib->DamageStage = 1;
        // Stage 1 goes with pattern 0, so the stage and the picture have to be set back together.
        grib->AnimPos = 0;
        grib->SetAnim(grib->ImageName, 0, 1, 0.05f, false, false, true, 0);
        new TDust(engine, 1, grib->BaseX, grib->BaseY, 15);
        new TText(engine, grib->X + 15, grib->Y - 15, 5);
        Form.PlaySound("grib_effect");
        RestoreTimer = 10;
        return;
    }
    StageWon = true;
    EndDelay = 200;
}

}  // namespace rz
