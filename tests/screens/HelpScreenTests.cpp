// The help screen: entering it, paging through it, and every way of leaving it.
#include <gtest/gtest.h>

#include "gameplay/Help_Sprite.h"
#include "screens/BindMenuButtons.h"
#include "tests/screens/HelpScreenFixture.h"

namespace rz::test {
namespace {

// Counts the live sprites named "help". A sprite can still be in the engine's list once marked
// dead, so those are skipped: 1 means the example is up, 0 that it was removed, and 2 would mean a
// second one was made beside the first.
int HelpSprites(TSpriteEngine& engine) {
    int n = 0;
    for (TSprite* s : engine.Sprites)
        if (s->Name == "help" && !s->IsDead) ++n;
    return n;
}

TEST_F(HelpScreenTest, EnteringShowsTheFirstPageAndSlidesThePanelIn) {
    // The fixture's constructor only records whether the layout loaded. Stopping here keeps the
    // control lookups below from running without a layout.
    ASSERT_TRUE(loaded);
    // Stands for a page left from an earlier visit, so the 0 expected below can only come from the
    // entry itself.
    form->HelpPage = 7;
    TGuiControl& panel = C("scr_help");
    // Read before entering, because entry moves the panel to its starting point at (300, -500).
    const int left = panel.Left, top = panel.Top;
    Enter(gsHelp);
    EXPECT_EQ(form->G.GameState, gsHelp);
    EXPECT_TRUE(panel.Visible);
    EXPECT_EQ(root->Children().front(), &panel) << "brought to the front";
    EXPECT_EQ(form->HelpPage, 0);
    EXPECT_EQ(form->HelpPageCount, 19);
    ASSERT_NE(form->G.HelpSprite, nullptr);
    EXPECT_EQ(form->G.HelpSprite->Page, 0);
    EXPECT_EQ(HelpSprites(*form->SpriteEngine), 1);
    EXPECT_EQ(panel.Left, 300);
    EXPECT_EQ(panel.Top, -500);
    for (int t = 0; t < 110; ++t) Tick();
    EXPECT_EQ(panel.Left, left) << "the slide lands on the layout position";
    EXPECT_EQ(panel.Top, top);
    EXPECT_EQ(form->G.GameState, gsHelp);
}

TEST_F(HelpScreenTest, PagesStopAtBothEndsAndEveryPressClicks) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    // There are 19 pages, numbered 0 to 18. Press 18 reaches the last one, and presses 19 to 25
    // must leave it there while still sounding the click.
    for (int i = 1; i <= 25; ++i) {
        // The mushrooms are page 8, reached from 7 going forward and from 9 going back. The random
        // value is queued just before the press that uses it, so no other draw can take it.
        if (form->HelpPage == 7) fp.random.Push(3, 5);  // next stop: the mushrooms
        Click("b_help_next");
        EXPECT_EQ(form->HelpPage, std::min(i, 18));
        EXPECT_EQ(form->G.HelpSprite->Page, form->HelpPage);
    }
    EXPECT_EQ(Clicks(), 25);
    EXPECT_EQ(form->G.HelpSprite->ImageName, "zvezda");
    // Starts from page 18, so press 18 reaches page 0 and the last two presses stay there.
    for (int i = 1; i <= 20; ++i) {
        if (form->HelpPage == 9) fp.random.Push(1, 5);  // next stop: the mushrooms
        Click("b_help_previous");
        EXPECT_EQ(form->HelpPage, std::max(18 - i, 0));
        EXPECT_EQ(form->G.HelpSprite->Page, form->HelpPage);
    }
    // The log was last cleared on entry, so this is the running total: 25 forward and 20 back.
    EXPECT_EQ(Clicks(), 45);
    EXPECT_EQ(form->G.HelpSprite->ImageName, "vostrik_diwet");
    EXPECT_FALSE(form->G.ScreenChoice[1]) << "paging is in place";
    EXPECT_EQ(form->G.GameState, gsHelp);
}

TEST_F(HelpScreenTest, BackAndEscSlideOutThenTheMainMenuAndTheExampleIsGone) {
    ASSERT_TRUE(loaded);
    // Both passes use the same form, so the second also shows that the screen can be entered again
    // after being left.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "back button");
        entered.clear();
        Enter(gsHelp);
        TGuiControl& panel = C("scr_help");
        for (int t = 0; t < 110; ++t) Tick();
        // Taken once the slide-in has ended, so these are the layout coordinates and not a point
        // on the way.
        const int left = panel.Left, top = panel.Top;
        if (byKey)
            PressEsc();
        else
            Click("b_help_back");
        // Gives -1 if the state has not changed after 300 ticks, so the comparison below also
        // fails when the screen is never left.
        const int ticks = TicksUntilLeft();
        EXPECT_GT(ticks, 50) << "the change waits for the slide-out";
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(entered, std::vector<int>{gsMainMenu});
        EXPECT_FALSE(panel.Visible);
        EXPECT_EQ(root->Children().back(), &panel) << "sent to the back";
        EXPECT_EQ(panel.Left, left) << "back at its layout position";
        EXPECT_EQ(panel.Top, top);
        EXPECT_EQ(form->G.HelpSprite, nullptr);
        EXPECT_EQ(HelpSprites(*form->SpriteEngine), 0);
        // No text of the help pages on the next frame.
        form->SpriteEngine->Dead();
        // Drops the texts recorded so far, so whatever HelpTexts finds afterwards was written by
        // the one Move that follows.
        fp.fonts.texts.clear();
        form->SpriteEngine->Move(1);
        EXPECT_TRUE(HelpTexts().empty());
    }
}

TEST_F(HelpScreenTest, AClickDuringTheSlideInTurnsItBackFromWhereThePanelIs) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    // Well short of the whole slide, so the panel is still between its start and its layout
    // position.
    for (int t = 0; t < 20; ++t) Tick();
    TGuiControl& panel = C("scr_help");
    // No tick runs between this reading and the click, so the slide-out must start from exactly
    // these coordinates.
    const float x = static_cast<float>(panel.Left), y = static_cast<float>(panel.Top);
    Click("b_help_back");
    EXPECT_FLOAT_EQ(form->G.Slide.SlideStartX, x);
    EXPECT_FLOAT_EQ(form->G.Slide.SlideStartY, y);
    EXPECT_FLOAT_EQ(form->G.Slide.SlideTargetX, -500);
    EXPECT_FLOAT_EQ(form->G.Slide.SlideTargetY, 300);
    EXPECT_GT(TicksUntilLeft(), 0);
    EXPECT_EQ(form->G.GameState, gsMainMenu);
}

TEST_F(HelpScreenTest, ClosingTheWindowFromHelpRemovesTheExample) {
    ASSERT_TRUE(loaded);
    Enter(gsHelp);
    Tick();
    // Starts as true, so the false expected below has to be set by the call.
    bool canClose = true;
    form->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(entered, std::vector<int>{gsExitGame});
    // No tick runs after the close request, so the example and the panel must go at once, without
    // a slide-out.
    EXPECT_EQ(form->G.HelpSprite, nullptr);
    EXPECT_EQ(HelpSprites(*form->SpriteEngine), 0);
    EXPECT_FALSE(C("scr_help").Visible);
}

// The buttons of the game's own layout, wired at start-up, clicked with the mouse.
TEST_F(HelpScreenTest, ClicksOnTheLayoutsButtonsTurnThePagesAndGoBack) {
    ASSERT_TRUE(loaded);
    BindMenuButtons(*form, false);
    const auto click = [&](const char* name) {
        // The rectangle is read anew for each click, and the press and release share its centre,
        // so the click lands on the button wherever its panel stands.
        const IntRect r = C(name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        root->MouseDown(0, x, y);
        root->MouseUp(0, x, y);
    };
    Enter(gsHelp);
    for (int t = 0; t < 110; ++t) Tick();
    click("b_help_next");
    click("b_help_next");
    EXPECT_EQ(form->HelpPage, 2);
    click("b_help_previous");
    EXPECT_EQ(form->HelpPage, 1);
    EXPECT_EQ(form->G.HelpSprite->ImageName, "nemec_1_left");
    click("b_help_back");
    EXPECT_GT(TicksUntilLeft(), 0);
    EXPECT_EQ(entered, std::vector<int>{gsMainMenu});
    // Two next, one previous and one back: each mouse click must run its handler exactly once.
    EXPECT_EQ(Clicks(), 4);
}

}  // namespace
}  // namespace rz::test
