// The head-up display, the level title and the bonus timers; the backgrounds and scenery.

#include "platform/Text.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Calls the drawing functions directly and inspects the pictures and texts they log. DrawHud does
// more than draw: it also counts down the level title, starts the level and runs the bonus timers,
// so the number of calls and the game state matter as much as the output. The fixture starts level
// 7 with the title still up and empties both logs, and tests clear them again between draws.
class HudTest : public GameTest {
  protected:
    void SetUp() override {
        StartGame(7);
        fp.canvas.calls.clear();
        fp.fonts.texts.clear();
    }
    std::vector<CanvasCall> Drawn(const std::string& image) {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : fp.canvas.calls)
            if (c.image == image) out.push_back(c);
        return out;
    }
    // The pointer leads into the log itself, so it must not be used after the texts are cleared or
    // more are drawn. The first exact match is returned.
    const TextCall* TextOf(const std::string& text) {
        for (const TextCall& t : fp.fonts.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

TEST_F(HudTest, HelmetsFillFromTheTop) {
    Level().AllowedBreakthroughs = 6;
    B().Breakthroughs = 2;
    GP().DrawHud();
    const auto helmets = Drawn("kaska");
    ASSERT_EQ(helmets.size(), 6u);
    for (std::size_t i = 0; i < helmets.size(); ++i) {
        EXPECT_FLOAT_EQ(helmets[i].quad.p[0].y, 125.0f + 25 * static_cast<float>(i));
        EXPECT_FLOAT_EQ(helmets[i].quad.p[0].x, 770);
        EXPECT_EQ(helmets[i].pattern, 1);
        // With 2 breakthroughs the first two helmets are opaque and the other four stay faint at
        // alpha 100.
        EXPECT_EQ(ColorAlpha(helmets[i].colors.c[0]), i < 2 ? 255u : 100u);
    }
}

TEST_F(HudTest, AtMostFifteenHelmets) {
    // 20 are allowed, but the column stops at 15.
    Level().AllowedBreakthroughs = 20;
    GP().DrawHud();
    EXPECT_EQ(Drawn("kaska").size(), 15u);
    fp.canvas.calls.clear();
    Level().AllowedBreakthroughs = 0;
    GP().DrawHud();
    EXPECT_EQ(Drawn("kaska").size(), 0u);
}

TEST_F(HudTest, ScoreLivesAndEnemies) {
    GP().LevelTitleFrames = 0;
    GP().DrawHud();
    const TextCall* score = TextOf("0");
    ASSERT_NE(score, nullptr);
    EXPECT_FLOAT_EQ(score->x, 400 - 10);  // one glyph of 20 centred
    EXPECT_FLOAT_EQ(score->y, 25);
    const TextCall* lives = TextOf("x 3");
    ASSERT_NE(lives, nullptr);
    EXPECT_FLOAT_EQ(lives->x, 0.7f * 60 + 15);
    const TextCall* enemies = TextOf("0 x");
    ASSERT_NE(enemies, nullptr);
    // The text is right-aligned: three glyphs of 20 pixels end at x 720.
    EXPECT_FLOAT_EQ(enemies->x + 3 * 20, 800 - 80);
    const auto heads = Drawn("golova_nemca");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_FLOAT_EQ(heads[0].quad.p[0].x, 800 - 10 - 0.7f * 60);
}

TEST_F(HudTest, TheTitleCountsOnlyInPlayAndStartsTheLevel) {
    const std::string title = cp1251("Уровень ") + "7";
    form->G.GameState = gsPause;
    GP().DrawHud();
    // A paused call neither counts the title down nor draws it.
    EXPECT_EQ(GP().LevelTitleFrames, 300);
    EXPECT_EQ(TextOf(title), nullptr);
    form->G.GameState = gsGame;
    // 299 of the 300 frames leave the level waiting; the call after the loop is the last frame,
    // which starts the level and plays the sound once.
    for (int i = 0; i < 299; ++i) GP().DrawHud();
    EXPECT_FALSE(B().LevelRunning);
    EXPECT_EQ(Plays("startlevel"), 0);
    GP().DrawHud();
    EXPECT_TRUE(B().LevelRunning);
    EXPECT_EQ(Plays("startlevel"), 1);
    const TextCall* t = TextOf(title);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->y, 250);
    fp.fonts.texts.clear();
    GP().DrawHud();
    EXPECT_EQ(TextOf(title), nullptr);
}

TEST_F(HudTest, BonusTimersCountWhileTheLevelRuns) {
    TBonusSlot& rate = B().BonusTable[bsRateOfFire];
    rate = {5, 150, true, 0, 4000};
    GP().LevelTitleFrames = 0;
    GP().DrawHud();
    EXPECT_EQ(rate.Timer, 4000) << "held during the title";
    ASSERT_NE(TextOf("40"), nullptr);
    B().LevelRunning = true;
    // The timer drops by one before it is shown in hundreds, with halves rounded to the even
    // number: 249 gives 2, 150 is 1.5 and gives 2, and 50 is 0.5 and gives 0.
    const std::pair<int, const char*> shown[] = {{250, "2"}, {151, "2"}, {51, "0"}};
    for (auto [timer, text] : shown) {
        rate.Timer = timer;
        fp.fonts.texts.clear();
        GP().DrawHud();
        EXPECT_NE(TextOf(text), nullptr) << timer;
    }
    // One more frame brings the timer to 0, which ends the bonus.
    rate.Timer = 1;
    GP().DrawHud();
    EXPECT_FALSE(rate.Active);
    TBonusSlot& rockets = B().BonusTable[bsRockets];
    // Rockets end when their counter is empty, with no timer involved and even in a pause.
    rockets = {5, 250, true, 0, 0};
    form->G.GameState = gsPause;
    GP().DrawHud();
    EXPECT_FALSE(rockets.Active);
    // The pause is still on, so a timer of 0 does not end this bonus before its label is drawn.
    B().BonusTable[bsPointsX5] = {5, 400, true, 0, 0};
    fp.fonts.texts.clear();
    GP().DrawHud();
    ASSERT_NE(TextOf("x5"), nullptr);
    EXPECT_FLOAT_EQ(TextOf("x5")->x, 20);
}

TEST_F(HudTest, BackgroundsAndSceneryByLevel) {
    GP().DrawLevelBackground();
    ASSERT_EQ(fp.canvas.calls.size(), 1u);
    EXPECT_EQ(fp.canvas.calls[0].image, "fon_2");
    EXPECT_EQ(fp.canvas.calls[0].effect, fxCopy);
    EXPECT_FLOAT_EQ(fp.canvas.calls[0].quad.p[2].x, 800);
    fp.canvas.calls.clear();
    DrawBackgroundLayers(*form);
    EXPECT_EQ(fp.canvas.ImagesDrawn(), (std::vector<std::string>{"fon_2", "redut_2"}));
    fp.canvas.calls.clear();
    GP().DrawScenery();
    EXPECT_EQ(fp.canvas.ImagesDrawn(),
              (std::vector<std::string>{"elka_0", "elka_1", "pen_1", "pen_2", "pen_2"}));
    // Neither level has pictures, and the drawing must cope by drawing nothing.
    for (int level : {0, 16}) {
        form->G.CurrentLevel = level;
        fp.canvas.calls.clear();
        DrawBackgroundLayers(*form);
        GP().DrawScenery();
        EXPECT_TRUE(fp.canvas.calls.empty()) << level;
    }
}

}  // namespace
}  // namespace rz::test
