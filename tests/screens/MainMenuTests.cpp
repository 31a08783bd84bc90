// The intro, the main menu and the quit question on a headless form, tick by tick.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "screens/MenuSprite.h"
#include "tests/screens/MenusFixture.h"

namespace rz {
namespace {

using testing::MenusTest;
using Log = std::vector<std::string>;

// Starts a form on fakes, drives it with ticks, key releases and clicks, and checks the state it
// reaches and what the fakes recorded. The menu and quit tests get past the intro through
// ToMainMenu, which gives the form one profile and ticks until the menu opens. The intro, the main
// menu and the quit question run their real handlers, while another state entered just adds an
// "enter N" line to the fixture's log. A clicked control acts at once, but a released key waits
// for the next tick. A second Start builds a new form on the same fakes, so their logs carry over.
class IntroTest : public MenusTest {};

// Samples the fade just before and after each of its turning points, so that a shift of one tick
// shows.
TEST_F(IntroTest, TheLogoFadesInAndOutOverFourHundredNinetyTicks) {
    Start();
    ASSERT_EQ(form->G.GameState, gsIntro);
    TMenuSprite* logo = form->Logo;
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Z, 500);
    EXPECT_EQ(logo->Alpha, 0);
    // The fixture's logo is 400 by 240, so its corner is at 400 - 200 = 200 and 300 - 120 = 180.
    EXPECT_FLOAT_EQ(logo->X, 200);  // centred on (400, 300)
    EXPECT_FLOAT_EQ(logo->Y, 180);
    form->G.PlayerCount = 2;
    // the logo's alpha once the given number of ticks has run
    const struct {
        // Alpha is 0 for 31 ticks, then gains 3 a tick up to 252 at tick 115: after 60 ticks it is
        // (60 - 31) * 3 = 87. It holds until tick 353 and then loses 2 a tick: after 400 ticks it
        // is 252 - 2 * 47 = 158, and at tick 479 it reaches 0.
        int ticks, alpha;
    } kAlpha[] = {{31, 0},    {32, 3},    {60, 87}, {114, 249}, {115, 252}, {353, 252},
                  {354, 250}, {400, 158}, {478, 2}, {479, 0},   {480, 0},   {489, 0}};
    int done = 0;
    for (const auto& a : kAlpha) {
        // The table holds totals since the start, so each row runs only the difference from the
        // row before.
        Tick(a.ticks - done);
        done = a.ticks;
        EXPECT_EQ(logo->Alpha, a.alpha) << "after " << a.ticks << " ticks";
        // keys do not shorten it
        Release(27);
        Release(13);
    }
    EXPECT_EQ(form->G.GameState, gsIntro);
    EXPECT_EQ(form->FrameCounter, 489);
}

TEST_F(IntroTest, EveryTickIsOneFrameWithoutTheGuiAndTheEndLeadsOnByProfiles) {
    for (const int players : {1, 0}) {
        SCOPED_TRACE(players);
        fake.device.log.clear();
        log.clear();
        Start();
        form->G.PlayerCount = players;
        Find("scr_mainmenu").Visible = true;  // a layout that shows it at load
        // Start-up may have logged calls of its own. Clearing here makes the count below that of
        // the 489 ticks alone.
        fake.device.log.clear();
        Tick(489);
        EXPECT_EQ(form->G.GameState, gsIntro);
        EXPECT_EQ(std::count(fake.device.log.begin(), fake.device.log.end(), "Flip"), 489);
        // The form drops its own pointer on the tick that ends the intro, so the address is kept
        // here to check that the sprite was marked dead.
        TMenuSprite* logo = form->Logo;
        Tick();
        EXPECT_EQ(form->Logo, nullptr);
        EXPECT_TRUE(logo->IsDead);
        if (players > 0) {
            EXPECT_EQ(form->G.GameState, gsMainMenu);
            EXPECT_TRUE(Find("scr_mainmenu").Visible);
        } else {
            // Without a profile the intro leads to state 1, a logging stub. The main menu has its
            // real handler, which writes nothing to this log.
            EXPECT_EQ(log, (Log{"enter 1"}));
            EXPECT_FALSE(Find("scr_mainmenu").Visible);
        }
    }
}

class MainMenuTest : public MenusTest {};

// Leaves the menu, spoils everything that entry has to set, and enters again, so the values
// checked can only come from the second entry.
TEST_F(MainMenuTest, EntryResetsLivesShowsTheCursorAndGreetsThePlayer) {
    // The empty name is the edge case: the greeting keeps its comma, space and exclamation mark
    // around nothing.
    for (const std::string& name : {std::string(cp1251("Вася")), std::string()}) {
        ToMainMenu();
        ASSERT_NE(form->Cursor, nullptr);
        form->LeaveState(gsMainMenu);
        form->G.Battle.Lives = 0;
        form->G.Battle.BonusResetPending = false;
        form->Cursor->Visible = false;
        form->G.PlayerName = name;
        fake.mouse.acquired = true;
        form->G.ScreenChoice[2] = true;
        form->EnterState(gsMainMenu);
        EXPECT_EQ(form->G.GameState, gsMainMenu);
        EXPECT_EQ(form->G.Battle.Lives, 3);
        EXPECT_TRUE(form->G.Battle.BonusResetPending);
        EXPECT_TRUE(form->Cursor->Visible);
        EXPECT_FALSE(fake.mouse.acquired);
        EXPECT_TRUE(form->G.ScreenChoice[2]) << "the main menu leaves the choice flags alone";
        EXPECT_TRUE(Find("scr_mainmenu").Visible);
        EXPECT_EQ(FrontPanel()->Name, "scr_mainmenu");
        EXPECT_EQ(static_cast<TGuiLabel&>(Find("hello")).Text, cp1251("Привет, ") + name + "!");
    }
}

// No tick runs between the click and the checks, so the change of state has to happen inside the
// click itself.
TEST_F(MainMenuTest, ButtonsClickAndChangeTheStateAtOnce) {
    const struct {
        const char* button;
        int next;
    } kButtons[] = {{"b_mainmenu_startgame", gsChooseDifficulty},
                    {"b_mainmenu_highscore", gsHighScore},
                    {"b_mainmenu_options", gsOptions},
                    {"b_mainmenu_help", gsHelp},
                    {"b_mainmenu_presshere", gsChangePlayer}};
    for (const auto& b : kButtons) {
        SCOPED_TRACE(b.button);
        ToMainMenu();
        // These values differ from what a new game sets, so a button that resets too much or too
        // little is caught. Only the start button clears the score, the pending score and the two
        // shown flags and goes back to level 1, and only the high score button turns to page 0.
        form->SetScore(700);
        form->G.PendingScore = 20;
        form->G.CurrentLevel = 9;
        form->G.HighScorePage = 2;
        form->GameOverShown = form->VictoryShown = true;
        ASSERT_TRUE(Click(b.button));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(log, (Log{"enter " + std::to_string(b.next)}));
        EXPECT_EQ(form->G.GameState, b.next);
        EXPECT_FALSE(Find("scr_mainmenu").Visible);
        // The panel that was left goes to the end of the root's children. The front panel is the
        // first child.
        EXPECT_EQ(root->Children().back()->Name, "scr_mainmenu");
        const bool start = b.next == gsChooseDifficulty;
        EXPECT_EQ(form->GetScore(), start ? 0 : 700);
        EXPECT_EQ(form->G.PendingScore, start ? 0 : 20);
        EXPECT_EQ(form->G.CurrentLevel, start ? 1 : 9);
        EXPECT_EQ(form->GameOverShown, !start);
        EXPECT_EQ(form->VictoryShown, !start);
        EXPECT_EQ(form->G.HighScorePage, b.next == gsHighScore ? 0 : 2);
    }
}

TEST_F(MainMenuTest, TheLogoOpensTheWebSiteLinkSilentlyWhenThereIsOne) {
    ToMainMenu();
    // The click is taken even without a link file, so the empty list of opened files shows that
    // the handler itself did nothing.
    ASSERT_TRUE(Click("b_mainmenu_logo"));
    EXPECT_TRUE(fake.shell.opened.empty()) << "no website.url: nothing";
    testing::WriteFile("website.url", "[InternetShortcut]\nURL=http://example.org/\n");
    ASSERT_TRUE(Click("b_mainmenu_logo"));
    EXPECT_EQ(fake.shell.opened, (Log{"website.url"}));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_TRUE(log.empty());
}

TEST_F(MainMenuTest, EscAndTheExitButtonBothAskTheQuitQuestion) {
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "button");
        ToMainMenu();
        const int polls = fake.keyboard.updates;
        if (esc) {
            Release(27);
            Tick();
            EXPECT_EQ(fake.keyboard.updates, polls + 1);
        } else {
            ASSERT_TRUE(Click("b_mainmenu_exit"));
        }
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(form->G.GameState, gsExitGame);
        EXPECT_FALSE(Find("scr_mainmenu").Visible);
        EXPECT_TRUE(Find("scr_exitgame").Visible);
        EXPECT_EQ(FrontPanel()->Name, "scr_exitgame");
        EXPECT_EQ(Find("scr_exitgame").Left, 300);
        // (300, -500) is where the slide-in starts. The tick that handles Esc only enters the
        // question and moves nothing yet, so both ways in give the same position.
        EXPECT_EQ(Find("scr_exitgame").Top, -500);
    }
}

class QuitQuestionTest : public MenusTest {
  protected:
    // Forgets the click sound of the exit button, so that Clicks() in the tests counts only what
    // happens in the question.
    void Open() {
        ToMainMenu();
        ASSERT_TRUE(Click("b_mainmenu_exit"));
        fake.audio.log.clear();
        log.clear();
    }
    // Ticks until the state changes; how many it took.
    int TicksUntilLeft() {
        // The limit of 400 ticks keeps a slide that never ends from hanging the test. The -1 then
        // fails the comparison with the expected count.
        for (int n = 1; n <= 400; ++n) {
            Tick();
            if (form->G.GameState != gsExitGame) return n;
        }
        return -1;
    }
    TGuiControl& Panel() { return Find("scr_exitgame"); }
};

TEST_F(QuitQuestionTest, SlidesInOnTheMenuBackgroundToItsLayoutPosition) {
    Open();
    fake.canvas.calls.clear();
    Tick();
    ASSERT_FALSE(fake.canvas.calls.empty());
    EXPECT_EQ(fake.canvas.calls.front().image, "back");
    EXPECT_EQ(fake.canvas.calls.front().effect, fxCopy);
    Tick(100);  // 6 pixels a step from -500 down to 200, X along the line from 300 to 200
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
    // Long after the slide has ended the question is still open, as it has no time limit.
    Tick(300);
    EXPECT_EQ(form->G.GameState, gsExitGame) << "no answer, no change";
}

TEST_F(QuitQuestionTest, YesSlidesOutSilentlyIntoTheExitScreen) {
    Open();
    Tick(150);
    ASSERT_TRUE(Click("b_exit_yes"));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(form->Cursor->Visible);
    // From (200, 200) to (-500, 300) the panel moves -7 across and +1 down a step. The change of
    // state comes one tick after the last step, hence 101.
    EXPECT_EQ(TicksUntilLeft(), 101);  // -7 a step lands on (-500, 300) after 100 steps
    EXPECT_EQ(log, (Log{"enter 31"}));
    EXPECT_FALSE(Panel().Visible);
    // Leaving puts the hidden panel back at its layout position, although the slide had carried it
    // off the screen.
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
}

TEST_F(QuitQuestionTest, EscClicksHidesTheCursorAndTheMainMenuShowsItAgain) {
    Open();
    Tick(150);
    Release(27);
    Tick();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(form->Cursor->Visible);
    // The tick that handled Esc only started the slide-out, so the full 101 ticks are still to
    // come.
    EXPECT_EQ(TicksUntilLeft(), 101);
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_TRUE(form->Cursor->Visible);
    EXPECT_FALSE(Panel().Visible);
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
    EXPECT_EQ(FrontPanel()->Name, "scr_mainmenu");
}

TEST_F(QuitQuestionTest, EscAgainDuringTheSlideOutRestartsItWithASecondClick) {
    Open();
    Tick(150);
    Release(27);
    Tick(50);  // 49 steps of -7, and the key's tick, which starts the slide-out
    // 200 - 49 * 7 = -143.
    ASSERT_EQ(Panel().Left, -143);
    Release(27);
    Tick();  // one more step, then the restart from there
    EXPECT_EQ(Clicks(), 2);
    // The extra step goes from -143 to -150, and the new slide starts there with its full count of
    // 100 steps.
    EXPECT_EQ(form->G.Slide.SlideStartX, -150.0f);
    EXPECT_EQ(form->G.Slide.SlideStepsLeft, 100);
    // 100 fresh steps of -3.5, rounded to -4, run out past the out point; then the change
    const int ticks = TicksUntilLeft();
    // The slide ends by its step count and not by position: 100 steps of -4 from -150 end at -550,
    // beyond the out point at -500, and the change still comes on tick 101.
    EXPECT_EQ(ticks, 101);
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
}

TEST_F(QuitQuestionTest, AnAnswerDuringTheSlideInGoesOutFromWhereThePanelIs) {
    Open();
    Tick(80);
    const int left = Panel().Left, top = Panel().Top;
    // Each step goes 1 left and 7 down, so 80 steps from (300, -500) give 300 - 80 = 220 and -500
    // + 560 = 60.
    ASSERT_EQ(left, 220);
    ASSERT_EQ(top, 60);
    ASSERT_TRUE(Click("b_exit_no"));
    EXPECT_EQ(form->G.Slide.SlideStartX, 220.0f);
    EXPECT_EQ(form->G.Slide.SlideStartY, 60.0f);
    bool home = false;
    for (int n = 0; n < 200 && form->G.GameState == gsExitGame; ++n) {
        Tick();
        // The tick that changes the state also puts the panel back at (200, 200), so the position
        // counts only while the question is still open.
        if (form->G.GameState == gsExitGame)
            home = home || (Panel().Left == 200 && Panel().Top == 200);
    }
    EXPECT_FALSE(home) << "the slide-out starts where the slide-in stood";
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
    EXPECT_FALSE(Panel().Visible);
    // the next entry slides in to the same place
    ASSERT_TRUE(Click("b_mainmenu_exit"));
    Tick(101);
    EXPECT_EQ(Panel().Left, 200);
    EXPECT_EQ(Panel().Top, 200);
}

TEST_F(QuitQuestionTest, TheButtonsStillWorkWhileThePanelSlidesOut) {
    Open();
    Tick(150);
    ASSERT_TRUE(Click("b_exit_no"));
    Tick(20);
    // The 20 steps since "no" have moved the panel by -140 to a left edge of 60, and its buttons
    // still take clicks. Both choice flags are now set, and the slide's end has to pick one of
    // them.
    ASSERT_TRUE(Click("b_exit_yes"));
    EXPECT_TRUE(form->G.ScreenChoice[1]);
    EXPECT_TRUE(form->G.ScreenChoice[2]);
    TicksUntilLeft();
    EXPECT_EQ(log, (Log{"enter 31"})) << "one transition, the first flag's";
}

}  // namespace
}  // namespace rz
