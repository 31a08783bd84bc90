// The intro, the main menu and the quit question on the game's own data and layout, with
// clicks going through the window's mouse events and the GUI's routing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Install.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class MenusOnGameData : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path game(RZ_GAME_DIR);
        if (!fs::exists(game / "Data" / "gfx.vrk")) GTEST_SKIP() << "no game directory";
        for (const char* sub : {"Data", "wdata"})
            if (fs::exists(game / sub))
                fs::copy(game / sub, dir.Path() / sub, fs::copy_options::recursive);
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
        InstallGame(*form);
        ASSERT_TRUE(form->FormCreate()) << fake.messageBox.shown.at(0);
    }
    void TearDown() override { form.reset(); }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->TimerTimer();
    }
    void ClickOn(const std::string& name) {
        const IntRect r = Control(*form, name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
    }

    testing::TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

TEST_F(MenusOnGameData, FromTheIntroToTheQuitQuestionAndBackByClicks) {
    ASSERT_EQ(form->G.GameState, gsIntro);
    form->G.PlayerCount = 1;
    form->G.PlayerName = cp1251("Ёж");
    Tick(490);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_TRUE(Control(*form, "scr_mainmenu").Visible);
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "hello").Text, cp1251("Привет, Ёж!"));

    ClickOn("b_mainmenu_exit");
    ASSERT_EQ(form->G.GameState, gsExitGame);
    TGuiControl& panel = Control(*form, "scr_exitgame");
    const int homeLeft = form->G.Slide.SlideHomeLeft, homeTop = form->G.Slide.SlideHomeTop;
    Tick(101);
    EXPECT_TRUE(form->G.Slide.SlideFinished);
    EXPECT_EQ(panel.Left, homeLeft);
    EXPECT_EQ(panel.Top, homeTop);

    ClickOn("b_exit_no");
    ASSERT_FALSE(form->G.Slide.SlideFinished) << "the click did not reach the button";
    int ticks = 0;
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
    Tick(5);
    EXPECT_EQ(form->G.GameState, gsShareScreen);
}

}  // namespace
}  // namespace rz
