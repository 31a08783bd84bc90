// Frames of a level in play with the game's own data set, drawn by the software renderer
// into build/test-frames/level-N.png for a person to look at.

#include <filesystem>
#include <fstream>
#include <random>

#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/LevelSetting.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Form1.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

// The generator starts from a constant and Seed() does nothing, so the game can't reseed it and
// the sequence of draws is repeatable from run to run.
class FixedRandom : public IRandom {
  public:
    std::int32_t Random(std::int32_t n) override {
        // The distribution includes both ends, so Random(3) gives 0 to 2. A zero or negative n
        // would make an invalid range and returns 0 instead.
        return n > 0 ? std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_) : 0;
    }
    float RandomFloat() override { return std::uniform_real_distribution<float>(0, 1)(engine_); }
    void Seed(std::uint64_t) override {}

  private:
    std::mt19937 engine_{20240601u};
};

// The parameter is the number of the level to play.
class GameFrames : public PixelTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameFrames, ALevelInPlay) {
    const int level = GetParam();
    const std::filesystem::path game(RZ_GAME_DIR);
    if (const std::string missing = MissingGameFile(
            {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/setting.txt"});
        !missing.empty())
        GTEST_SKIP() << "the data set has no " << missing;
    ASSERT_NO_FATAL_FAILURE(LoadGameArchives());
    for (const char* name : {"fon_1", "nemec_1", "grib_1", "vostrik", "kaska", "golova_nemca"})
        if (!images->Find(name)) GTEST_SKIP() << "the data set has no image " << name;

    FakePlatform fp;
    FixedRandom random;
    Platform platform = DrawingPlatform(fp.platform);
    // The generator is swapped in before the form is built from this platform, so the form never
    // starts with the fake one.
    platform.random = &random;
    TForm1 form(platform);
    // This has to come before CreateGProc, a hook of the gameplay, is called below. The engine,
    // with its images and canvas, is set up in between.
    InstallGameplay(form);
    form.SpriteEngine = std::make_unique<TSpriteEngine>();
    form.SpriteEngine->Images = images.get();
    form.SpriteEngine->SetCanvas(&device->Canvas());
    form.SpriteEngine->Form = &form;
    form.Hooks.CreateGProc();
    std::ifstream in(game / "Data/setting.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    form.G.Battle.BaseLevelSettings = ReadLevelSettings(text, "Data/setting.txt");
    form.G.Battle.LevelSettings = form.G.Battle.BaseLevelSettings;

    NewGame(form, 1);
    // NewGame comes first and the level is then overridden, so StartLevel prepares the level asked
    // for.
    form.G.CurrentLevel = level;
    form.G.GProc->StartLevel();
    EnterGame(form);
    TBattlefield& b = form.G.Battle;
    // Play on: the hero follows the lowest soldier and fires; a few soldiers break through.
    for (int tick = 0; tick < 1200; ++tick) {
        // Y grows downwards, so the living soldier with the largest Y is the lowest one.
        const TSprite* lowest = nullptr;
        for (TSprite* s : form.SpriteEngine->Sprites)
            if (s->Name == "nemec" && !s->IsDead && (!lowest || s->Y > lowest->Y)) lowest = s;
        // The fake mouse reports movement, not a position, so the distance still to go is fed in.
        // With the soldier at 420.7 and the target at 400, dx is 20; with no soldier it is 0 and
        // the hero stays.
        fp.mouse.dx = lowest ? static_cast<int>(lowest->X) - b.HeroTarget.X : 0;
        // The button is down on ticks 0, 3, 6 and so on, and up on the two between, giving
        // repeated presses rather than one long hold.
        fp.mouse.pressed[0] = tick % 3 == 0;
        UpdateGame(form);
        // Set after the update of tick 700, so the bonus first counts on tick 701.
        if (tick == 700) b.BonusTable[bsRateOfFire] = {5, 150, true, 0, 3000};
    }
    EXPECT_GT(WriteTestFrame("level-" + std::to_string(level)), 200u) << "the frame looks empty";
    EXPECT_GT(b.EnemiesAlive + form.GetScore(), 0);
    EXPECT_EQ(b.OutsideGridAccesses, 0);
}

INSTANTIATE_TEST_SUITE_P(Acts, GameFrames, ::testing::Values(1, 6, 11));

}  // namespace
}  // namespace rz::test
