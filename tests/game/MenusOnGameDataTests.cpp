// The intro, the main menu and the quit question on the game's own data and layout, with
// clicks going through the window's mouse events and the GUI's routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "app/Install.h"
#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "tests/game/InstalledGameFixture.h"
#include "tests/screens/LayoutReader.h"
#include "tests/shell/ShellFixture.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

using MenusOnGameData = test::InstalledGame;

TEST_F(MenusOnGameData, FromTheIntroToTheQuitQuestionAndBackByClicks) {
    ASSERT_EQ(form->G.GameState, gsIntro);
    // The player is set while the intro still runs, so that the greeting already has the name when
    // the main menu appears.
    form->G.PlayerCount = 1;
    form->G.PlayerName = cp1251("Ёж");
    Tick(490);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_TRUE(Control(*form, "scr_mainmenu").Visible);
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "hello").Text, cp1251("Привет, Ёж!"));

    ClickOn("b_mainmenu_exit");
    ASSERT_EQ(form->G.GameState, gsExitGame);
    TGuiControl& panel = Control(*form, "scr_exitgame");
    // The click has already begun the slide, so its home is known here, before the panel gets
    // there. It serves as the reference for the rest of the test.
    const int homeLeft = form->G.Slide.SlideHomeLeft, homeTop = form->G.Slide.SlideHomeTop;
    // The answers can be clicked reliably only once the panel has arrived, because ClickOn aims at
    // the middle of the button's current screen rectangle.
    Tick(101);
    EXPECT_TRUE(form->G.Slide.SlideFinished);
    EXPECT_EQ(panel.Left, homeLeft);
    EXPECT_EQ(panel.Top, homeTop);

    ClickOn("b_exit_no");
    // A click that reaches the button starts the slide-out, which resets the finished flag left by
    // the slide-in. A missed click is thus reported here and not as a timeout later.
    ASSERT_FALSE(form->G.Slide.SlideFinished) << "the click did not reach the button";
    int ticks = 0;
    // The limit of 300 keeps a transition that never comes from hanging the test; the count is
    // then held to the 101 ticks of one slide.
    while (form->G.GameState == gsExitGame && ticks < 300) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_LE(ticks, 101);
    EXPECT_FALSE(panel.Visible);
    EXPECT_EQ(panel.Left, homeLeft);
    EXPECT_EQ(panel.Top, homeTop);
    EXPECT_TRUE(Control(*form, "scr_mainmenu").Visible);

    // "yes" goes on to the exit screen
    ClickOn("b_mainmenu_exit");
    Tick(101);
    ClickOn("b_exit_yes");
    for (ticks = 0; form->G.GameState == gsExitGame && ticks < 300; ++ticks) Tick();
    EXPECT_EQ(form->G.GameState, gsShareScreen);
    EXPECT_FALSE(panel.Visible);
    // A few more ticks show that the exit screen stays and does not pass straight on to another
    // state.
    Tick(5);
    EXPECT_EQ(form->G.GameState, gsShareScreen);
}

// Every way into either quit question slides it in from its start point to its place in the
// game's layout, its answer is within reach there, and it is hidden at that place after "no".
TEST_F(MenusOnGameData, TheQuitQuestionsComeToTheirLayoutPlaceByEveryWayIn) {
    // The expected places are read from the layout file by the tests' own reader, so they do not
    // depend on the positions the running game holds.
    const auto bytes = testing::ReadBytes(fs::path(RZ_GAME_DIR) / "Data" / "gfx.vrk");
    const testing::LayoutRead layout = testing::ReadLayout(bytes);
    ASSERT_TRUE(layout.ok) << layout.error;
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // A missing control is recorded as a failure and yields 0, 0.
    const auto place = [&layout](const char* name) {
        const testing::ReadControl* c = testing::FindControl(layout.screens, name);
        EXPECT_NE(c, nullptr) << name;
        return c ? std::pair<int, int>{c->Int("Left"), c->Int("Top")} : std::pair<int, int>{};
    };

    // No tick follows the close: the question must be up as soon as the event returns. A key
    // press, by contrast, takes effect in the next tick, so esc includes one.
    const auto close = [this] { fake.window.Close(); };
    const auto esc = [this] {
        Key(27);
        Tick();
    };
    // A screen of the main menu, in its place; a button of it, then the screen it leads to.
    const auto open = [this](const char* button, TGameState state) {
        // A failed ASSERT in these lambdas leaves only the lambda, not the test; the state check
        // after way.in() then stops the test if the wrong screen is up.
        ClickOn(button);
        Tick(101);
        ASSERT_EQ(form->G.GameState, state) << button;
    };
    const auto from = [this, open](const char* button, TGameState state, const char* second,
                                   TGameState next) {
        // Three stages: the first screen arrives, its button sends it out until the state changes,
        // and 101 ticks bring the next screen into its place.
        open(button, state);
        ClickOn(second);
        TickWhile(state, 300);
        Tick(101);
        ASSERT_EQ(form->G.GameState, next) << second;
    };
    // Goes from the main menu into play through the difficulty choice and the cut scene, which is
    // skipped after 5 ticks. The final state is asserted because the cases that follow need a
    // running game.
    const auto play = [this] {
        ClickOn("b_mainmenu_startgame");
        Tick(101);
        ClickOn("b_choosedif_easy");
        TickWhile(gsChooseDifficulty);
        Tick(5);
        ClickOn("b_zastavka_skip");
        TickWhile(gsCutScene, 50);
        ASSERT_EQ(form->G.GameState, gsGame);
        Tick(5);
    };

    // One row per way in: the steps that raise the question, its panel, its "no" button and the
    // state that answer leads back to. The [&] lambdas refer to the helpers above, so the table
    // must not outlive them.
    const struct {
        const char* what;
        std::function<void()> in;
        const char* panel;
        const char* no;
        TGameState back;
    } kWays[] = {
        {"Esc on the main menu", esc, "scr_exitgame", "b_exit_no", gsMainMenu},
        {"the main menu's exit button", [this] { ClickOn("b_mainmenu_exit"); }, "scr_exitgame",
         "b_exit_no", gsMainMenu},
        {"a close on the main menu", close, "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the help",
         [&] {
             open("b_mainmenu_help", gsHelp);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the options",
         [&] {
             open("b_mainmenu_options", gsOptions);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the sound page",
         [&] {
             from("b_mainmenu_options", gsOptions, "b_options_sound", gsSoundOptions);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the graphics page",
         [&] {
             from("b_mainmenu_options", gsOptions, "b_options_graphics", gsGraphicsOptions);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the key page",
         [&] {
             from("b_mainmenu_options", gsOptions, "b_options_controls", gsControlsOptions);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the high scores",
         [&] {
             open("b_mainmenu_highscore", gsHighScore);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the clear-table question",
         [&] {
             from("b_mainmenu_highscore", gsHighScore, "b_highscore_clear", gsClearScores);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the difficulty choice",
         [&] {
             open("b_mainmenu_startgame", gsChooseDifficulty);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the profile list",
         [&] {
             open("b_mainmenu_presshere", gsChangePlayer);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close on the delete question",
         [&] {
             from("b_mainmenu_presshere", gsChangePlayer, "b_change_delete", gsDeletePlayer);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close while the options slide in",
         [&] {
             // At 30 ticks the one slide state still belongs to the options panel. The question
             // takes it over, and the options must still end up at their own place.
             ClickOn("b_mainmenu_options");
             Tick(30);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"a close while the options slide out",
         [&] {
             // Here the options already have a pending answer, "back", and are 20 ticks into
             // leaving when the close arrives. The question has to win over that choice.
             open("b_mainmenu_options", gsOptions);
             ClickOn("b_options_back");
             Tick(20);
             close();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"Esc again after its own slide-in was cut short by Esc",
         [&] {
             // The first Esc raises the question, the second dismisses it 30 ticks into its slide,
             // and the third raises it again once the state has changed. The second slide-in must
             // not take the cut-off position for its home.
             esc();
             Tick(30);
             esc();
             TickWhile(gsExitGame);
             esc();
         },
         "scr_exitgame", "b_exit_no", gsMainMenu},
        {"Esc in play",
         [&] {
             play();
             esc();
         },
         "scr_exittomm", "b_exitmm_no", gsGame},
        {"a close in play",
         [&] {
             play();
             close();
         },
         "scr_exittomm", "b_exitmm_no", gsGame},
        {"a close in the pause",
         [&] {
             play();
             Key('P');
             Tick();
             close();
         },
         "scr_exittomm", "b_exitmm_no", gsGame},
        {"a close in the pause over the question of the same tick",
         [&] {
             play();
             // Key(27) and not esc(), because esc() would tick in between. Both keys have to be
             // waiting when the single tick handles them.
             Key(27);
             Key('P');
             Tick();
             close();
         },
         "scr_exittomm", "b_exitmm_no", gsGame},
        {"the end of the pause over the question of the same tick",
         [&] {
             play();
             Key(27);
             Key('P');
             Tick();
             // The second P ends the pause and uncovers the question. The panel is still expected
             // at its start point afterwards, so its slide must not have advanced during these two
             // ticks.
             Key('P');
             Tick();
         },
         "scr_exittomm", "b_exitmm_no", gsGame},
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.what);
        // The old form has to go first: make_unique in Create() would otherwise build the new one
        // on the same fake platform while the old one still exists.
        form.reset();
        Create();
        // The count, the list entry and the current name agree, so the profile list and the delete
        // question have a real player to work on.
        form->G.PlayerCount = 1;
        form->Players[0] = "Ivan";
        form->G.PlayerName = "Ivan";
        TickWhile(gsIntro);
        ASSERT_EQ(form->G.GameState, gsMainMenu);

        way.in();
        const bool inGame = way.back == gsGame;
        ASSERT_EQ(form->G.GameState, inGame ? gsExitToMenu : gsExitGame);
        TGuiControl& panel = Control(*form, way.panel);
        const auto [left, top] = place(way.panel);
        EXPECT_TRUE(panel.Visible);
        // The two questions start differently: the one for quitting enters from 300, -500, while
        // the one in play comes straight down from above its own place.
        EXPECT_EQ(panel.Left, inGame ? left : 300) << "the start point";
        EXPECT_EQ(panel.Top, -500);
        Tick(101);
        EXPECT_EQ(panel.Left, left);
        EXPECT_EQ(panel.Top, top);
        const IntRect no = Control(*form, way.no).GetScreenRect();
        EXPECT_TRUE(no.Top >= 0 && no.Bottom <= 600 && no.Left >= 0 && no.Right <= 800)
            << "its answers are on the screen";
        ClickOn(way.no);
        // The state is passed by value, so this ticks until the question's state is left, or 300
        // times at most.
        TickWhile(form->G.GameState, 300);
        EXPECT_EQ(form->G.GameState, way.back);
        EXPECT_FALSE(panel.Visible);
        EXPECT_EQ(panel.Left, left);
        EXPECT_EQ(panel.Top, top);
        // Every screen that was left on the way is back at its own place.
        for (const char* other :
             {"scr_options", "scr_help", "scr_highscore", "scr_clear", "scr_choosedif",
              "scr_change", "scr_delete", "scr_sound", "scr_graphics", "scr_controls"}) {
            // Checked after each way, even for screens that way did not visit, so a panel moved by
            // mistake through the shared slide state shows up too.
            const auto [l, t] = place(other);
            EXPECT_EQ(Control(*form, other).Left, l) << other;
            EXPECT_EQ(Control(*form, other).Top, t) << other;
        }

        // And the next time it comes to the same place.
        esc();
        // The tick inside esc() opens the question and these 101 finish its slide. A home spoilt
        // by the first round would show as a different resting place.
        Tick(101);
        EXPECT_EQ(panel.Left, left);
        EXPECT_EQ(panel.Top, top);
    }
}

}  // namespace
}  // namespace rz
