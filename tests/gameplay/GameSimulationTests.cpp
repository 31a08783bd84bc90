// Whole levels played tick by tick with scripted input: the hero follows the lowest soldier
// and fires. Every tick checks the books of the battlefield.

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "gameplay/LevelSetting.h"
#include "gameplay/Text.h"
#include "sprites/SentSprite.h"
#include "tests/gameplay/AimingPlayer.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// One run of the simulation: a level and a difficulty. Together they also choose the random seed
// and the test's name, so a failing run can be repeated by itself.
struct SimCase {
    int level;
    std::uint8_t difficulty;
};

// Supplies what a long run needs: tuning for the level, a player that aims, and an independent
// count of the points earned, taken from the floating texts instead of from the score.
class LevelSimulation : public GameTest, public ::testing::WithParamInterface<SimCase> {
  protected:
    void LoadShippedTuning() {
        std::ifstream in(std::string(RZ_GAME_DIR) + "/Data/setting.txt", std::ios::binary);
        std::string text;
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            text = TuningText(30, {1800, 1500, 4000, 4500, 3600, 6000}, 10);
        // Both arrays are filled, since play reads and changes the working copy while the base
        // copy is kept beside it. This has to happen before the level starts. If the file cannot
        // be opened, the generated text above gives all 15 levels the same values.
        const TLevelSettings levels = ReadLevelSettings(text, "setting.txt");
        B().BaseLevelSettings = levels;
        B().LevelSettings = levels;
    }

    static bool IsSoldier(const TSprite* s) { return s->Name.rfind("nemec", 0) == 0; }

    // The points of every floating text made since the last call.
    int NewTextPoints() {
        // Must be called after each tick. Sprites are recognised by address, and a new text can be
        // given the address of a freed one, so an address alone does not prove that a text was
        // already counted.
        std::map<const TSprite*, std::pair<int, float>> now;
        int points = 0;
        for (TSprite* s : E().Sprites) {
            if (s->Name != "text") continue;
            const auto* t = static_cast<const TText*>(s);
            now[s] = {t->Points, t->Y};
            const auto it = seen_.find(s);
            // A text is old if its points match and it has stood still or risen exactly one pixel.
            // A 60 seen at y 200 and now at 199 is old; a 60 at y 450 under the same address is
            // new. Skipping a tick would let a text rise by two and be counted twice.
            const bool old = it != seen_.end() && it->second.first == t->Points &&
                             (t->Y == it->second.second || t->Y == it->second.second - 1);
            if (!old) points += t->Points;
        }
        seen_ = std::move(now);
        return points;
    }

    // Mouse motion toward where the lowest soldier will be when a bullet gets there.
    void Aim() { fp.mouse.pressed[0] = FollowLowestSoldier(fp.mouse, B(), E().Sprites) != nullptr; }

    // Points and height of each text at the last call. The pointers serve as keys and are not
    // followed, so entries for freed sprites do no harm.
    std::map<const TSprite*, std::pair<int, float>> seen_;
};

TEST_P(LevelSimulation, PlaysToTheEndOfTheStageOrAnOverrun) {
    const SimCase c = GetParam();
    // Gives each case its own repeatable sequence: level 6 at difficulty 2 uses 1234 + 62 = 1296.
    SeededRandom<> random(1234u + static_cast<std::uint32_t>(c.level * 10 + c.difficulty));
    form->P.random = &random;
    LoadShippedTuning();
    bool stageComplete = false, gameOver = false;
    // These replace the real entry handlers, so reaching either state just raises a flag that ends
    // the loop.
    form->StateHandlers[gsStageComplete].Enter = [&] { stageComplete = true; };
    form->StateHandlers[gsGameOver].Enter = [&] { gameOver = true; };
    StartGame(c.level, c.difficulty);
    const int lives = B().Lives;
    int totalPoints = 0;
    bool overrun = false;
    int ticks = 0;
    for (; ticks < 60000; ++ticks) {
        Aim();
        Tick();
        // The fakes record every call, and up to 60000 ticks of records would pile up if they were
        // not emptied here.
        fp.canvas.calls.clear();
        fp.fonts.texts.clear();
        fp.device.log.clear();
        fp.device.clearColors.clear();
        fp.audio.log.clear();

        int soldiers = 0;
        for (TSprite* s : E().Sprites) soldiers += IsSoldier(s) && !s->IsDead;
        ASSERT_EQ(B().EnemiesAlive, soldiers) << "tick " << ticks;
        totalPoints += NewTextPoints();
        // Points may still be draining from pending into the score, so only their sum can be
        // compared with the texts. The new texts of this tick must be added first.
        ASSERT_EQ(form->GetScore() + form->G.PendingScore, totalPoints) << "tick " << ticks;
        ASSERT_EQ(B().OutsideGridAccesses, 0) << "tick " << ticks;
        if (B().Lives == lives) {
            ASSERT_LE(B().Breakthroughs, GP().InfantrySpawned) << "tick " << ticks;
        }
        // Latched, because the breakthrough count may have changed again by the time the run is
        // judged.
        overrun = overrun || (B().Breakthroughs >= Level().AllowedBreakthroughs);
        if (stageComplete || gameOver || B().Lives < lives) break;
    }
    // Leaving the loop by its limit means that no ending was reached.
    ASSERT_LT(ticks, 60000) << "the level neither ended nor was overrun";
    EXPECT_TRUE(stageComplete || overrun);
    if (stageComplete) {
        EXPECT_EQ(GP().InfantrySpawned, Level().Infantry);
        EXPECT_TRUE(GP().StageWon);
    } else {
        EXPECT_EQ(B().Lives, lives - 1) << "the overrun cost a life";
    }
    std::printf("level %d, difficulty %d: %s after %d ticks, score %d\n", c.level, c.difficulty,
                stageComplete ? "stage complete" : "overrun", ticks,
                form->GetScore() + form->G.PendingScore);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSimulation,
                         ::testing::Values(SimCase{1, 0}, SimCase{1, 1}, SimCase{1, 2},
                                           SimCase{6, 0}, SimCase{6, 1}, SimCase{6, 2},
                                           SimCase{11, 0}, SimCase{11, 1}, SimCase{11, 2}),
                         [](const ::testing::TestParamInfo<SimCase>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, such as Level6Difficulty2.
                             return "Level" + std::to_string(info.param.level) + "Difficulty" +
                                    std::to_string(info.param.difficulty);
                         });

}  // namespace
}  // namespace rz::test
