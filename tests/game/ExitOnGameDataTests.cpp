// The whole installed game with its own data on the fake platform: the quit question leads to
// the exit screen, which holds the close until its countdown has run out; and a new game
// reaches play through the briefing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Install.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "screens/ShareScreen.h"
#include "tests/game/InstalledGameFixture.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class ExitOnGameData : public test::InstalledGame {
  protected:
    void SetUp() override {
        InstalledGame::SetUp();
        if (!IsSkipped() && !fs::exists(fs::path(RZ_GAME_DIR) / "wdata" / "config.ini"))
            GTEST_SKIP() << "no exit screen description";
    }
    bool CreatesInSetUp() const override { return false; }
    void CreateAtMainMenu() {
        ASSERT_NO_FATAL_FAILURE(Create());
        form->G.PlayerCount = 1;
        form->G.PlayerName = "Ivan";
        TickWhile(gsIntro);
        ASSERT_EQ(form->G.GameState, gsMainMenu);
    }
    // The window's close box, then "yes" to the quit question.
    void QuitFromTheMenu() {
        fake.window.Close();
        ASSERT_EQ(form->G.GameState, gsExitGame);
        Tick(101);
        ClickOn("b_exit_yes");
        TickWhile(gsExitGame);
    }
};

TEST_F(ExitOnGameData, TheQuitQuestionsYesShowsTheExitScreenUntilItsCountdownEnds) {
    CreateAtMainMenu();
    QuitFromTheMenu();
    ASSERT_EQ(form->G.GameState, gsShareScreen);
    EXPECT_FALSE(fake.window.closed);
    const TShareScreen& screen = *form->G.ShareScreen;
    // Five seconds of the 100 ms timer; Esc and the close box wait for them.
    for (int tenth = 0; tenth < 50; ++tenth) {
        Tick();
        Key(27);
        Tick();
        fake.window.Close();
        ASSERT_FALSE(fake.window.closed) << screen.Countdown << " tenths left";
        form->Timer1Timer();
    }
    EXPECT_EQ(screen.Countdown, 0);
    Tick();
    // The exit button, active now, ends the game.
    const TButton& exit = *screen.Buttons.back();
    ASSERT_TRUE(exit.Enabled);
    fake.window.mouseX = exit.NormalBox.X + 10;
    fake.window.mouseY = exit.NormalBox.Y + 10;
    fake.window.Events.OnMouseUp(0, fake.window.mouseX, fake.window.mouseY);
    EXPECT_TRUE(fake.window.closed);
    form->FormClose();
    EXPECT_TRUE(fs::exists(form->ConfigPath()));
    EXPECT_TRUE(fake.shell.opened.empty());
}

TEST_F(ExitOnGameData, WithoutItsFileTheGameEndsAtTheQuestionsYes) {
    fs::remove_all(dir.Path() / "wdata");
    ::testing::internal::CaptureStderr();
    CreateAtMainMenu();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("wdata/config.ini: the file is missing"), std::string::npos) << err;
    QuitFromTheMenu();
    EXPECT_EQ(form->G.GameState, gsShareScreen);
    EXPECT_TRUE(fake.window.closed);
}

TEST_F(ExitOnGameData, ANewGameIsBriefedThenPlayed) {
    CreateAtMainMenu();
    ClickOn("b_mainmenu_startgame");
    Tick();
    TickWhile(gsMainMenu);
    ASSERT_EQ(form->G.GameState, gsChooseDifficulty);
    Tick(101);
    ClickOn("b_choosedif_easy");
    TickWhile(gsChooseDifficulty);
    ASSERT_EQ(form->G.GameState, gsCutScene);
    Tick(3);
    ClickOn("b_zastavka_next");
    EXPECT_EQ(form->FrameCounter, 5001);
    Tick();
    EXPECT_FALSE(ControlAs<TGuiLabel>(*form, "Dl_1").Text.empty());
    Key(13);
    Tick();
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(form->G.CurrentLevel, 1);
    EXPECT_FALSE(Control(*form, "scr_scene_zastavka").Visible);
}

}  // namespace
}  // namespace rz
