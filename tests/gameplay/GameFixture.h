#pragma once
// A headless main form with the gameplay installed, the fake platform and a set of images
// shaped like the game's, for tick-by-tick tests of a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/Grib.h"
#include "gameplay/Vostrik.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Battlefield.h"
#include "shell/Form1.h"
#include "sprites/SpriteEngine.h"

namespace rz::test {

// Pattern counts of the fixture's images.
constexpr int kGribPatterns = 4;
constexpr int kDeadPatterns = 8;

inline void AddGameImages(FakeImageList& images) {
    for (const char* n : {"redut_1", "redut_2", "redut_3"}) images.Add(n, 400, 200, 2);
    for (const char* n : {"fon_1", "fon_2", "fon_3"}) images.Add(n, 800, 600, 1);
    images.Add("elka_0", 120, 300, 2);
    images.Add("elka_1", 100, 240, 2);
    images.Add("fonar", 60, 200, 2);
    for (const char* n : {"tree_1", "tree_2", "tree_3", "tree_4"}) images.Add(n, 90, 110, 2);
    images.Add("pen_1", 60, 40, 2);
    images.Add("pen_2", 60, 40, 2);
    for (const char* n : {"dust_1", "dust_2", "dust_3"}) images.Add(n, 64, 64, 6);
    for (const char* n : {"nemec_1", "nemec_1_left", "nemec_1_right", "nemec_2", "nemec_2_left",
                          "nemec_2_right", "nemec_5", "nemec_5_left", "nemec_5_right"})
        images.Add(n, 60, 80, 4);
    images.Add("parawyt", 70, 70, 2);
    images.Add("vostrik", 80, 100, 6);
    images.Add("vostrik_diwet", 80, 100, 4);
    images.Add("vostrik_strelba", 80, 100, 4);
    images.Add("vostrik_priz", 80, 100, 5);
    images.Add("vostrik_dead", 80, 100, kDeadPatterns);
    images.Add("vostrik_bullet", 10, 20, 1);
    images.Add("raketa", 12, 30, 1);
    for (const char* n : {"grib_1", "grib_2", "grib_3", "grib_4", "grib_5"})
        images.Add(n, 40, 40, kGribPatterns);
    images.Add("grib_mazyt", 40, 40, 4);
    images.Add("grib_priz", 40, 40, 4);
    images.Add("text", 20, 20, 1);
    images.Add("granata", 16, 16, 1);
    images.Add("golova_vostrika", 60, 60, 1);
    images.Add("golova_nemca", 60, 60, 1);
    images.Add("bonus_label", 50, 50, 6);
    images.Add("kaska", 40, 40, 2);
}

// A tuning file with the same values on every level.
inline std::string TuningText(int mushrooms, const std::array<int, 6>& intervals, int allowed) {
    std::ostringstream s;
    s << "Level tuning\n(values per level)\n\n";
    for (int level = 1; level <= 15; ++level) {
        s << "Level " << level << "\n";
        s << mushrooms << "  mushrooms\n";
        for (int v : intervals) s << v << "\n";
        s << allowed << " allowed\n";
    }
    return s.str();
}

// The game's images and fonts on the fake platform and a form over it with the gameplay
// installed and its sounds loaded; random, when given, stands in for the platform's.
inline std::unique_ptr<TForm1> MakeGameForm(FakePlatform& fp, IRandom* random = nullptr) {
    AddGameImages(fp.images);
    fp.fonts.Add("PumpDemiBoldLet-30", 20, 30);
    fp.fonts.Add("PumpDemiBoldLet", 10, 16);
    fp.fonts.Add("PauseText", 25, 40);
    auto form = std::make_unique<TForm1>(fp.platform);
    if (random) form->P.random = random;
    InstallGameplay(*form);
    form->SpriteEngine = std::make_unique<TSpriteEngine>();
    form->SpriteEngine->Images = &fp.images;
    form->SpriteEngine->SetCanvas(&fp.canvas);
    form->SpriteEngine->Form = form.get();
    form->Hooks.CreateGProc();
    form->LoadSounds();
    return form;
}

class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        fp.random.SetFallback(0);
        form = MakeGameForm(fp);
        SetTuning(40, {3000, 3000, 3000, 3000, 3000, 3000}, 8);
    }

    // Both arrays hold these values, as after reading the tuning file.
    void SetTuning(int mushrooms, const std::array<int, 6>& intervals, int allowed) {
        for (TLevelSettings* a : {&B().BaseLevelSettings, &B().LevelSettings}) {
            for (TLevelSetting& l : *a) {
                l.Mushrooms = mushrooms;
                l.SpawnIntervals = intervals;
                l.AllowedBreakthroughs = allowed;
            }
        }
    }

    TBattlefield& B() { return form->G.Battle; }
    TGProc& GP() { return *form->G.GProc; }
    TSpriteEngine& E() { return *form->SpriteEngine; }
    TLevelSetting& Level() { return B().Level(form->G.CurrentLevel); }

    // A new game on this level, its battlefield built and the playing state entered.
    void StartGame(int level, std::uint8_t difficulty = 1) {
        NewGame(*form, difficulty);
        form->G.CurrentLevel = level;
        GP().StartLevel();
        EnterGame(*form);
    }
    // The level title run out: the level is running.
    void SkipTitle() {
        GP().LevelTitleFrames = 0;
        B().LevelRunning = true;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) UpdateGame(*form);
    }

    // Sprites of the engine with this name that are not flagged dead.
    std::vector<TSprite*> Live(const std::string& name) {
        std::vector<TSprite*> out;
        for (TSprite* s : E().Sprites)
            if (s->Name == name && !s->IsDead) out.push_back(s);
        return out;
    }
    int Plays(const std::string& effect) const {
        const std::string entry = "play Sounds/" + effect + ".wav";
        return static_cast<int>(std::count(fp.audio.log.begin(), fp.audio.log.end(), entry));
    }

    FakePlatform fp;
    std::unique_ptr<TForm1> form;
};

}  // namespace rz::test
