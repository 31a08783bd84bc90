// One tick of a crowded level in play: a soldier walking in every lane, 300 mushrooms, the
// bonus slots and the helmets on the head-up display; the logic and the drawing through the
// canvas, as the playing state's update runs them. Then the logic alone of such a level with
// fewer or more soldiers and mushrooms, to see how it grows with the number of sprites.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/Grib.h"
#include "gameplay/Nemec.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Form1.h"
#include "sprites/SpriteEngine.h"

namespace rz {
namespace {

void AddImages(FakeImageList& images) {
    for (const char* n : {"redut_1", "redut_2", "redut_3"}) images.Add(n, 400, 200, 2);
    for (const char* n : {"fon_1", "fon_2", "fon_3"}) images.Add(n, 800, 600, 1);
    for (const char* n : {"elka_0", "elka_1", "fonar", "tree_1", "tree_2", "tree_3", "tree_4",
                          "pen_1", "pen_2", "parawyt"})
        images.Add(n, 80, 120, 2);
    for (const char* n : {"dust_1", "dust_2", "dust_3"}) images.Add(n, 64, 64, 6);
    for (const char* n : {"nemec_1", "nemec_1_left", "nemec_1_right", "nemec_2", "nemec_2_left",
                          "nemec_2_right", "nemec_5", "nemec_5_left", "nemec_5_right"})
        images.Add(n, 60, 80, 4);
    for (const char* n :
         {"vostrik", "vostrik_diwet", "vostrik_strelba", "vostrik_priz", "vostrik_dead"})
        images.Add(n, 80, 100, 6);
    for (const char* n :
         {"grib_1", "grib_2", "grib_3", "grib_4", "grib_5", "grib_mazyt", "grib_priz"})
        images.Add(n, 40, 40, 4);
    for (const char* n :
         {"vostrik_bullet", "raketa", "text", "granata", "golova_vostrika", "golova_nemca"})
        images.Add(n, 20, 20, 1);
    images.Add("bonus_label", 50, 50, 6);
    images.Add("kaska", 40, 40, 2);
}

// The sprites of the battlefield itself: the redoubt, the scenery and the hero.
constexpr int kFieldSprites = 5;

struct CrowdedLevel {
    explicit CrowdedLevel(int soldierCount = 23, int mushroomCount = 300)
        : soldiers(soldierCount), mushrooms(mushroomCount) {
        AddImages(fp.images);
        fp.fonts.Add("PumpDemiBoldLet-30", 20, 30);
        fp.fonts.Add("PumpDemiBoldLet", 10, 16);
        fp.fonts.Add("PauseText", 25, 40);
        fp.random.SetFallback(0);
        form = std::make_unique<TForm1>(fp.platform);
        InstallGameplay(*form);
        form->SpriteEngine = std::make_unique<TSpriteEngine>();
        form->SpriteEngine->Images = &fp.images;
        form->SpriteEngine->SetCanvas(&fp.canvas);
        form->SpriteEngine->Form = form.get();
        form->Hooks.CreateGProc();
        for (TLevelSettings* a : {&form->G.Battle.BaseLevelSettings, &form->G.Battle.LevelSettings})
            for (TLevelSetting& l : *a) {
                l.Mushrooms = 0;
                l.SpawnIntervals.fill(1000000);
                l.AllowedBreakthroughs = 15;
            }
        Build();
    }

    void Build() {
        TGProc& gp = *form->G.GProc;
        gp.ClearAllSprites();
        form->SpriteEngine->Dead();
        NewGame(*form, 1);
        form->G.CurrentLevel = 11;
        gp.StartLevel();
        EnterGame(*form);
        gp.LevelTitleFrames = 0;
        gp.PlaceMushrooms = false;
        gp.InfantryPhase = 0;
        TBattlefield& b = form->G.Battle;
        b.LevelRunning = true;
        for (int i = 0; i < 4; ++i) b.BonusTable[static_cast<std::size_t>(i)].Active = true;
        b.BonusTable[0].Timer = b.BonusTable[1].Timer = b.BonusTable[3].Timer = 100000;
        b.BonusTable[2].Counter = 100000;
        b.Breakthroughs = 5;
        TSpriteEngine* engine = form->SpriteEngine.get();
        // Soldiers in every lane of row 1, then of row 2.
        for (int i = 0; i < soldiers; ++i) {
            const int col = 1 + i % 23, row = 1 + i / 23 % 2;
            const TGridCell& cell = b.Cell(row, col);
            new TNemec(engine, cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, col, row);
        }
        // Mushrooms spread evenly over the cells of rows 3 to 17; past one a cell, a second
        // layer lower in the cells, overlapping the first.
        constexpr int kCells = 15 * 23;
        for (int i = 0; i < mushrooms; ++i) {
            const int layer = i / kCells;
            const int inLayer = std::min(mushrooms - layer * kCells, kCells);
            const int cellIndex = (i % kCells) * kCells / inLayer;
            const int r = 3 + cellIndex / 23, c = 1 + cellIndex % 23;
            const TGridCell& cell = b.Cell(r, c);
            new TGrib(engine, 1 + i % 5, cell.CenterX, cell.CenterY + 9.0f * float(layer % 2), c,
                      r);
        }
        ticks = 0;
    }

    void Tick() {
        UpdateGame(*form);
        fp.canvas.calls.clear();
        fp.fonts.texts.clear();
        fp.device.log.clear();
        fp.device.clearColors.clear();
        ++ticks;
    }

    // The logic of one tick without any drawing: the engine's dead and move passes and the
    // game tick.
    void LogicTick() {
        form->SpriteEngine->Dead();
        form->SpriteEngine->Move(1.0f);
        form->G.GProc->GameTick();
        ++ticks;
    }

    int soldiers, mushrooms;
    FakePlatform fp;
    std::unique_ptr<TForm1> form;
    int ticks = 0;
};

void BM_GameTickCrowded(benchmark::State& state) {
    CrowdedLevel level;
    for (int i = 0; i < 5; ++i) level.Tick();
    for (auto _ : state) {
        if (level.ticks >= 400) {
            state.PauseTiming();
            level.Build();
            state.ResumeTiming();
        }
        level.Tick();
    }
    state.counters["sprites"] = static_cast<double>(level.form->SpriteEngine->GetCount());
}
BENCHMARK(BM_GameTickCrowded)->Unit(benchmark::kMicrosecond);

// The argument is the number of sprites at the start: the battlefield's own, two for each
// soldier (with its shadow) and one for each mushroom, in the proportion of the crowded level.
void BM_LogicTick(benchmark::State& state) {
    const int sprites = int(state.range(0));
    const int soldiers = std::max(1, int(std::lround(23.0 * (sprites - kFieldSprites) / 346.0)));
    CrowdedLevel level(soldiers, sprites - kFieldSprites - 2 * soldiers);
    for (int i = 0; i < 5; ++i) level.LogicTick();
    double count = 0;
    for (auto _ : state) {
        if (level.ticks >= 400) {
            state.PauseTiming();
            level.Build();
            state.ResumeTiming();
        }
        level.LogicTick();
        count += level.form->SpriteEngine->GetCount();
    }
    state.counters["soldiers"] = soldiers;
    state.counters["sprites"] = count / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogicTick)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(351)
    ->Arg(450)
    ->Arg(650)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz
