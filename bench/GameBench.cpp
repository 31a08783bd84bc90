// One tick of a crowded level in play: a soldier walking in every lane, 300 mushrooms, the
// bonus slots and the helmets on the head-up display; the logic and the drawing through the
// canvas, as the playing state's update runs them.

#include <benchmark/benchmark.h>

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

struct CrowdedLevel {
    CrowdedLevel() {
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
        for (int c = 1; c <= 23; ++c) {
            const TGridCell& cell = b.Cell(1, c);
            new TNemec(engine, cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, c, 1);
        }
        int placed = 0;
        for (int r = 3; r <= 17 && placed < 300; ++r)
            for (int c = 1; c <= 23 && placed < 300; ++c, ++placed) {
                const TGridCell& cell = b.Cell(r, c);
                new TGrib(engine, 1 + placed % 5, cell.CenterX, cell.CenterY, c, r);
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

}  // namespace
}  // namespace rz
