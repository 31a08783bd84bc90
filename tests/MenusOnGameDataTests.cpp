// The intro, the main menu and the quit question on the game's own data and layout, with
// clicks going through the window's mouse events and the GUI's routing.
#include <gtest/gtest.h>

#include <filesystem>

#include "InstalledGameFixture.h"
#include "ShellFixture.h"
#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Install.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

using MenusOnGameData = test::InstalledGame;

// Walks the whole path once on the real layout. Positions are compared with the home the slide has
// stored, so nothing here depends on the numbers in the layout.
TEST_F(MenusOnGameData, FromTheIntroToTheQuitQuestionAndBackByClicks) {
    ASSERT_EQ(form->G.GameState, gsIntro);
    // Set before the intro ends; without a profile the intro would not lead to the main menu.
    form->G.PlayerCount = 1;
    form->G.PlayerName = cp1251("Ёж");
    Tick(490);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_TRUE(Control(*form, "scr_mainmenu").Visible);
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "hello").Text, cp1251("Привет, Ёж!"));

    ClickOn("b_mainmenu_exit");
    ASSERT_EQ(form->G.GameState, gsExitGame);
    TGuiControl& panel = Control(*form, "scr_exitgame");
    // Read from the slide, since the panel itself already stands at its start point off the
    // screen.
    const int homeLeft = form->G.Slide.SlideHomeLeft, homeTop = form->G.Slide.SlideHomeTop;
    // 100 steps and the tick that marks the slide as finished.
    Tick(101);
    EXPECT_TRUE(form->G.Slide.SlideFinished);
    EXPECT_EQ(panel.Left, homeLeft);
    EXPECT_EQ(panel.Top, homeTop);

    ClickOn("b_exit_no");
    // An answer starts a new slide, which clears the flag that was true a moment ago. A click that
    // missed would leave it true.
    ASSERT_FALSE(form->G.Slide.SlideFinished) << "the click did not reach the button";
    int ticks = 0;
    // The limit makes a question that never closes fail on the state below instead of hanging the
    // test.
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
    // ClickOn goes through mouse events at the button's position, so the panel must have come onto
    // the screen first.
    Tick(101);
    ClickOn("b_exit_yes");
    for (ticks = 0; form->G.GameState == gsExitGame && ticks < 300; ++ticks) Tick();
    EXPECT_EQ(form->G.GameState, gsShareScreen);
    EXPECT_FALSE(panel.Visible);
    // The state must hold once it is reached, and not lead on by itself.
    Tick(5);
    EXPECT_EQ(form->G.GameState, gsShareScreen);
}

}  // namespace
}  // namespace rz
