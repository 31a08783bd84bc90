// The small game objects: floating score text, dust, shadows, the redoubt and the foreground
// fir.

#include "gameplay/Dust.h"
#include "gameplay/Elka.h"
#include "gameplay/Redut.h"
#include "gameplay/Ten.h"
#include "gameplay/Text.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Builds level 6 with its title already run out and forgets the texts drawn so far, so each test
// counts drawn texts from zero. The tests then move the engine directly instead of running the
// controller's tick. Pending score is therefore not drained between checks, and sprites advance
// exactly one step per call.
class ObjectsTest : public GameTest {
  protected:
    void SetUp() override {
        StartGame(6);
        SkipTitle();
        fp.fonts.texts.clear();
    }
};

TEST_F(ObjectsTest, ATextCountsAtOnceShowsItselfAndRises) {
    auto* t = new TText(&E(), 300, 500, 60);
    EXPECT_EQ(form->G.PendingScore, 60);
    ASSERT_EQ(fp.fonts.texts.size(), 1u) << "drawn in the frame in which it was earned";
    EXPECT_EQ(fp.fonts.texts[0].text, "60");
    EXPECT_FLOAT_EQ(fp.fonts.texts[0].x, 275);
    EXPECT_EQ(fp.fonts.texts[0].color, MakeColor(189, 221, 16, 255));
    EXPECT_EQ(t->Z, 1001);
    int ticks = 0;
    while (!t->IsDead && ticks < 1000) {
        E().Move(1);
        ++ticks;
    }
    // Rising a pixel per move, the text goes from y 500 to 0 in 500 moves, and one more ends it.
    EXPECT_EQ(ticks, 501);
    B().BonusTable[bsPointsX5].Active = true;
    auto* five = new TText(&E(), 0, 10, 60);
    EXPECT_EQ(five->Points, 300);
    // The bonus multiplies the points when the text is made: 60 becomes 300, which joins the 60
    // still pending to give 360.
    EXPECT_EQ(form->G.PendingScore, 360);
}

TEST_F(ObjectsTest, ATextHoldsStillAndUndrawnOutsidePlay) {
    auto* t = new TText(&E(), 300, 200, 5);
    // The constructor draws the text at once, so that entry is dropped before checking that a
    // paused move draws nothing.
    fp.fonts.texts.clear();
    form->G.GameState = gsPause;
    E().Move(1);
    EXPECT_FLOAT_EQ(t->Y, 200);
    EXPECT_TRUE(fp.fonts.texts.empty());
}

TEST_F(ObjectsTest, DustPlaysOnceInPlayAndHoldsInThePause) {
    auto* d = new TDust(&E(), 2, 100, 100, 7);
    EXPECT_FLOAT_EQ(d->ScaleX, 0.54f);
    EXPECT_EQ(d->Z, 7);
    E().Move(1);
    E().Move(1);
    const int pattern = d->PatternIndex;
    form->G.GameState = gsPause;
    // The whole animation needs fewer than 70 moves in play, so dust that ignored the pause would
    // be gone after 100.
    for (int i = 0; i < 100; ++i) E().Move(1);
    EXPECT_FALSE(d->IsDead);
    EXPECT_EQ(d->PatternIndex, pattern);
    form->G.GameState = gsGame;
    int ticks = 0;
    while (!d->IsDead && ticks < 200) {
        E().Move(1);
        ++ticks;
    }
    EXPECT_TRUE(d->IsDead);
    EXPECT_LT(ticks, 70);
}

TEST_F(ObjectsTest, TheRedoubtSpansTheScreenOnTheTrenchLine) {
    ASSERT_EQ(Live("redut").size(), 1u);
    const TSprite* r = Live("redut")[0];
    // The fixture's redoubt image is 400 pixels wide, so a scale of 2 makes it 800, the width of
    // the background.
    EXPECT_FLOAT_EQ(r->ScaleX, 2.0f);
    EXPECT_FLOAT_EQ(r->ScaleY, 0.62f);
    EXPECT_FLOAT_EQ(r->Y, 491);
    EXPECT_EQ(r->ImageName, "redut_2");
    EXPECT_EQ(r->Z, 50);
}

TEST_F(ObjectsTest, TheForegroundFirReturnsToItsDepth) {
    auto* elka = static_cast<TElka*>(Live("elka")[0]);
    EXPECT_FLOAT_EQ(elka->X, 60);
    // A depth set from outside lasts only until the next move, which puts the fir back at 1000.
    elka->SetZ(3);
    E().Move(1);
    EXPECT_EQ(elka->Z, 1000);
}

TEST_F(ObjectsTest, AShadowFollowsItsOwner) {
    auto* shadow = new TTen(&E(), nullptr, 50, 60, "nemec_1", 0.58f, 0.58f, true);
    EXPECT_EQ(shadow->Alpha, 85);
    EXPECT_EQ(shadow->Red, 0);
    EXPECT_TRUE(shadow->MirrorX);
    // The shadow has no owner pointer here: everything it copies is passed in by this call. The
    // draw offset of -30 is half the 60-pixel width of the new image.
    shadow->Follow(9, 2, 1, 97, 47, "nemec_1_left");
    EXPECT_EQ(shadow->Z, 9);
    EXPECT_EQ(shadow->PatternIndex, 2);
    EXPECT_FLOAT_EQ(shadow->X, 97);
    EXPECT_EQ(shadow->ImageName, "nemec_1_left");
    EXPECT_FLOAT_EQ(shadow->DrawOffsetX, -30);
}

}  // namespace
}  // namespace rz::test
