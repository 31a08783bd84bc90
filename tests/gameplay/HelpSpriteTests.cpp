// The help screen's example sprite: its picture per page, where it and the page's texts are
// drawn relative to the help panel, and how it follows the panel's slide.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/Help_Sprite.h"
#include "platform/Text.h"
#include "tests/screens/HelpScreenFixture.h"

namespace rz::test {
namespace {

// Drives the help screen through its fixture and compares the example sprite and the logged texts
// with the panel's current position. Two values hold the page: form->HelpPage selects the texts,
// while the sprite keeps its own page, set through SetPage. TurnTo changes both together, and one
// test changes them separately to show that they are independent. A change of page reaches the
// picture at once, but position and texts are checked after a Tick. Tests that need a panel at
// rest call EnterAndSettle first.
class HelpSpriteTest : public HelpScreenTest {
  protected:
    THelp_Sprite& S() { return *form->G.HelpSprite; }
    float PanelLeft() { return static_cast<float>(C("scr_help").Left); }
    float PanelTop() { return static_cast<float>(C("scr_help").Top); }
    // The help screen entered and its slide-in run to the end.
    void EnterAndSettle() {
        Enter(gsHelp);
        for (int t = 0; t < 110; ++t) Tick();
        // A failed ASSERT returns from this helper alone; the calling test carries on with an
        // unsettled panel.
        ASSERT_TRUE(form->G.Slide.SlideFinished);
    }
    // Sets the texts' page as well as the sprite's, since neither follows the other by itself.
    void TurnTo(int page) {
        form->HelpPage = page;
        S().SetPage(page);
    }
};

TEST_F(HelpSpriteTest, ExamplePictureScaleAndSpeedOfEveryPage) {
    ASSERT_TRUE(loaded);
    // The draw is zero-based and the picture names start at 1, so 2 gives grib_3 in the table
    // below.
    fp.random.Push(2, 5);  // the mushroom page's pick
    Enter(gsHelp);
    const struct {
        const char* image;
        float scale, speed;
    } kPages[] = {
        {"vostrik_diwet", 1.0f, 0.005f}, {"nemec_1_left", 0.7f, 0.05f},
        {"nemec_2_right", 0.7f, 0.05f},  {"nemec_3_bomba", 0.7f, 0.05f},
        {"nemec_4_right", 0.7f, 0.05f},  {"nemec_5", 0.7f, 0.05f},
        {"nemec_6", 0.7f, 0.05f},        {"nemec_7_ogon", 0.7f, 0.02f},
        {"grib_3", 0.7f, 0.005f},        {"bonus_7", 0.7f, 0.05f},
        {"bonus_x5", 0.7f, 0.05f},       {"bonus_zamedl", 0.7f, 0.05f},
        {"bonus_rocket", 0.7f, 0.05f},   {"bonus_4", 0.7f, 0.05f},
        {"bonus_gun", 0.7f, 0.05f},      {"bonus_magnit", 0.7f, 0.05f},
        {"bonus_gr_plus", 0.7f, 0.05f},  {"bonus_lopata", 0.7f, 0.05f},
        {"zvezda", 0.5f, 0.05f},
    };
    // The table is indexed by page number, 0 to 18, so its rows must stay in page order.
    for (int page = 0; page < 19; ++page) {
        SCOPED_TRACE(page);
        TurnTo(page);
        const auto& e = kPages[page];
        const Image* image = fp.images.Find(e.image);
        EXPECT_EQ(S().Page, page);
        EXPECT_EQ(S().ImageName, e.image);
        EXPECT_FLOAT_EQ(S().ScaleX, e.scale);
        EXPECT_FLOAT_EQ(S().ScaleY, e.scale);
        EXPECT_FLOAT_EQ(S().AnimSpeed, e.speed);
        EXPECT_EQ(S().AnimStart, 0);
        EXPECT_EQ(S().AnimCount, image->patternCount);
        EXPECT_TRUE(S().AnimLooped && S().DoAnimate);
        EXPECT_FALSE(S().MirrorX);
        EXPECT_EQ(S().AnimPlayMode, 0);
        // Centred on its position by the part of the cell that shows.
        EXPECT_FLOAT_EQ(S().DrawOffsetX, -image->visibleWidth / 2.0f);
        EXPECT_FLOAT_EQ(S().DrawOffsetY, -image->visibleHeight / 2.0f);
    }
    // Page 8 used up the queued value; a leftover would mean the mushroom was not drawn from the
    // random source.
    EXPECT_EQ(fp.random.Pending(), 0u);
}

TEST_F(HelpSpriteTest, MushroomPageDrawsAFreshMushroomFromItsFirstFrame) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    TurnTo(3);
    // A position that is neither zero nor a whole frame shows whether a page change kept it or
    // reset it.
    S().AnimPos = 2.5f;
    TurnTo(4);
    EXPECT_FLOAT_EQ(S().AnimPos, 2.5f) << "the other pages go on where the last one was";
    fp.random.Push(0, 5);
    TurnTo(8);
    EXPECT_EQ(S().ImageName, "grib_1");
    EXPECT_FLOAT_EQ(S().AnimPos, 0);
    S().AnimPos = 1.5f;
    fp.random.Push(4, 5);
    // Turning to the page already shown still makes a new draw and rewinds the animation.
    TurnTo(8);
    EXPECT_EQ(S().ImageName, "grib_5");
    EXPECT_FLOAT_EQ(S().AnimPos, 0);
}

TEST_F(HelpSpriteTest, APageOutsideTheHelpKeepsThePicture) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    TurnTo(5);
    // 19 is the first number past the last page. It goes to the sprite alone, so form->HelpPage
    // stays at 5 and the Tick below still has a real page of texts.
    S().SetPage(19);
    EXPECT_EQ(S().Page, 19);
    EXPECT_EQ(S().ImageName, "nemec_5");
    EXPECT_FLOAT_EQ(S().ScaleX, 0.7f);
    EXPECT_FLOAT_EQ(S().AnimSpeed, 0.05f);
    const float x = S().X, y = S().Y;
    Tick();
    EXPECT_EQ(S().X, x) << "it stays where it was";
    EXPECT_EQ(S().Y, y);
}

TEST_F(HelpSpriteTest, FirstPageShowsTheHeroBesideHisExampleUnderTheTexts) {
    ASSERT_TRUE(loaded);
    EnterAndSettle();
    const float L = PanelLeft(), T = PanelTop();
    // Both logs are emptied so that what follows is the output of a single tick.
    fp.fonts.texts.clear();
    fp.canvas.calls.clear();
    Tick();
    EXPECT_FLOAT_EQ(S().X, L + 70);
    // The first page holds the example at 100 below the panel's top; the enemy page further down
    // uses 120.
    EXPECT_FLOAT_EQ(S().Y, T + 100);
    EXPECT_FLOAT_EQ(S().ScaleX, 1.0f);
    EXPECT_EQ(S().ImageName, "vostrik_diwet");

    // The hero himself, pattern 1, in his own size, alpha-blended.
    const CanvasCall* hero = nullptr;
    for (const CanvasCall& c : fp.canvas.calls)
        if (c.image == "vostrik") hero = &c;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->pattern, 1);
    EXPECT_EQ(hero->effect, fxBlend);
    // Corner 0 is the top left, so the picture starts 39 left of and 75 above the example's
    // position. Corner 2 lies on the right edge, which gives the width of 80.
    EXPECT_FLOAT_EQ(hero->quad.p[0].x, L + 70 - 39);
    EXPECT_FLOAT_EQ(hero->quad.p[0].y, T + 100 - 75);
    EXPECT_FLOAT_EQ(hero->quad.p[2].x - hero->quad.p[0].x, 80);

    // Title from (L + 110, T + 60), the five lines from T + 90, 16 apart, all left-aligned.
    const std::vector<TextCall> t = HelpTexts();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].text, cp1251("Вострик"));
    EXPECT_EQ(t[0].color, kHelpTitleColour);
    EXPECT_FLOAT_EQ(t[0].x, L + 110);
    EXPECT_FLOAT_EQ(t[0].y, T + 60);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t[i].color, kHelpBodyColour);
        EXPECT_FLOAT_EQ(t[i].x, L + 110);
        // The five lines fall at T + 90, 106, 122, 138 and 154.
        EXPECT_FLOAT_EQ(t[i].y, T + 90 + 16 * (i - 1));
    }
    EXPECT_EQ(t[5].text, cp1251("врагов."));
}

TEST_F(HelpSpriteTest, EnemyPagesStandTheExampleLowerWithoutTheHero) {
    ASSERT_TRUE(loaded);
    EnterAndSettle();
    const float L = PanelLeft(), T = PanelTop();
    TurnTo(4);
    fp.canvas.calls.clear();
    fp.fonts.texts.clear();
    Tick();
    EXPECT_FLOAT_EQ(S().X, L + 70);
    EXPECT_FLOAT_EQ(S().Y, T + 120);
    for (const CanvasCall& c : fp.canvas.calls) EXPECT_NE(c.image, "vostrik");
    const std::vector<TextCall> t = HelpTexts();
    ASSERT_EQ(t.size(), 5u) << "title and the four lines with text";
    EXPECT_EQ(t[0].text, cp1251("Враги"));
    EXPECT_EQ(t[4].text, cp1251("внимателен!"));
}

TEST_F(HelpSpriteTest, AboutPageStarAtHalfSizeTitleLeftBodyCentred) {
    ASSERT_TRUE(loaded);
    EnterAndSettle();
    const float L = PanelLeft(), T = PanelTop();
    TurnTo(18);
    fp.fonts.texts.clear();
    Tick();
    // The star's top-left corner at (L + 35, T + 60).
    EXPECT_FLOAT_EQ(S().ScaleX, 0.5f);
    // The sprite's position is its centre: a 60-pixel star at half size is 30 wide, so the centre
    // lies 15 in from the corner, at (L + 50, T + 75).
    EXPECT_FLOAT_EQ(S().X, L + 35 + 60 * 0.5f / 2);
    EXPECT_FLOAT_EQ(S().Y, T + 60 + 60 * 0.5f / 2);
    const std::vector<TextCall> t = HelpTexts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, cp1251("Об Игре"));
    EXPECT_FLOAT_EQ(t[0].x, L + 100);
    EXPECT_FLOAT_EQ(t[0].y, T + 60);
    // Centred in the block, whose width is its widest line's.
    float widest = 0;
    // The test font gives 10 pixels to a character, and cp1251 stores one byte per character, so
    // the byte count yields the width. Leading spaces count too.
    for (std::size_t i = 1; i < t.size(); ++i)
        widest = std::max(widest, 10.0f * static_cast<float>(t[i].text.size()));
    for (std::size_t i = 1; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        const float w = 10.0f * static_cast<float>(t[i].text.size());
        // The widest line starts at L + 60 and a shorter one is inset by half the difference in
        // width. With widths of 200 and 100, the shorter would start at L + 110.
        EXPECT_FLOAT_EQ(t[i].x + w / 2, L + 60 + widest / 2);
    }
    EXPECT_EQ(t[1].text, cp1251("     РУБЕЖАН"));
    EXPECT_FLOAT_EQ(t[1].y, T + 90);
    // The second line drawn sits in the third slot, T + 122; the slot at T + 106 is the empty one.
    EXPECT_FLOAT_EQ(t[2].y, T + 90 + 16 * 2) << "the empty line keeps its place";
}

TEST_F(HelpSpriteTest, TextsAndExampleFollowThePanelWhileItSlides) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    // Made where the slide starts: (300, -500).
    EXPECT_FLOAT_EQ(S().X, 300 + 70);
    // The sprite is created with the lower offset of 120, at y -380. The first tick then applies
    // the first page's 100.
    EXPECT_FLOAT_EQ(S().Y, -500 + 120);
    // 40 ticks are fewer than the 110 used to settle, and the panel's position is read after each
    // tick. A text or sprite placed from the position before the move would miss.
    for (int t = 0; t < 40; ++t) {
        fp.fonts.texts.clear();
        Tick();
        const std::vector<TextCall> texts = HelpTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_FLOAT_EQ(texts[0].x, PanelLeft() + 110) << "tick " << t;
        EXPECT_FLOAT_EQ(texts[0].y, PanelTop() + 60) << "tick " << t;
        EXPECT_FLOAT_EQ(S().X, PanelLeft() + 70);
        EXPECT_FLOAT_EQ(S().Y, PanelTop() + 100);
    }
    // Without this the loop would also pass with a panel that stands still.
    EXPECT_NE(PanelTop(), -500.0f) << "the panel has moved meanwhile";
}

TEST_F(HelpSpriteTest, TextsFollowThePageNumberBeforeTheExampleDoes) {
    ASSERT_TRUE(loaded);
    EnterAndSettle();
    // Written straight to the form, bypassing SetPage, so the texts change while the picture stays
    // that of the first page.
    form->HelpPage = 9;  // the example not told yet
    fp.fonts.texts.clear();
    Tick();
    const std::vector<TextCall> t = HelpTexts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, cp1251("Бонусы"));
    EXPECT_EQ(S().ImageName, "vostrik_diwet");
}

}  // namespace
}  // namespace rz::test
