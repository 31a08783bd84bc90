// A game ended from the quit-to-menu question on the whole installed game with its own data
// and layout: window keys and clicks through to the high-score page.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Install.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class EndOfGameOnGameData : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path game(RZ_GAME_DIR);
        // Without the game's data the test is skipped, not failed. TearDown still runs then, and
        // resetting the null form does nothing.
        if (!fs::exists(game / "Data" / "gfx.vrk")) GTEST_SKIP() << "no game directory";
        fs::copy(game / "Data", dir.Path() / "Data", fs::copy_options::recursive);
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
        InstallGame(*form);
        // The streamed message is evaluated only when FormCreate fails, so the first message box
        // need not exist on success.
        ASSERT_TRUE(form->FormCreate()) << fake.messageBox.shown.at(0);
    }
    void TearDown() override { form.reset(); }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->TimerTimer();
    }
    // Ticks while the state holds, at most n.
    void TickWhile(TGameState state, int n = 1000) {
        // Running out of ticks is not reported here. The state check after a call is what catches
        // a screen that never ended.
        for (int i = 0; i < n && form->G.GameState == state; ++i) Tick();
    }
    void Key(int key) {
        fake.window.Events.OnKeyDown(key);
        fake.window.Events.OnKeyUp(key);
    }
    void ClickOn(const std::string& name) {
        const IntRect r = Control(*form, name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
    }

    // Members are destroyed in reverse order, so form has to stay below fake, whose platform it
    // was built on.
    testing::TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

TEST_F(EndOfGameOnGameData, QuitToMenuThenTheFinalScoreCountryAndTheHighScorePage) {
    form->G.PlayerCount = 1;
    form->G.PlayerName = "Ivan";
    TickWhile(gsIntro);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    // A medium game on level 2, as the briefing starts it.
    form->LeaveState(gsMainMenu);
    // Difficulty 1 is the medium game. The checks at the end find it again as page 1 and as
    // HighScores[2].
    NewGame(*form, 1);
    form->G.CurrentLevel = 2;
    form->G.GProc->StartLevel();
    form->EnterState(gsGame);
    form->SetScore(950);
    Tick(10);

    Key(27);
    Tick();
    ASSERT_EQ(form->G.GameState, gsExitToMenu);
    Tick(101);
    ClickOn("b_exitmm_yes");
    TickWhile(gsExitToMenu);
    ASSERT_EQ(form->G.GameState, gsYourScore);

    TickWhile(gsYourScore, 120);
    Key(13);
    TickWhile(gsYourScore);
    ASSERT_EQ(form->G.GameState, gsCountry);
    Tick(101);
    // Both letters arrive in one character event, and a tick passes before the button is clicked.
    fake.window.Events.OnChar("RU");
    Tick();
    ClickOn("b_ycountry_next");
    TickWhile(gsCountry);
    ASSERT_EQ(form->G.GameState, gsSendScore);
    EXPECT_EQ(form->G.Country, "RU");

    Tick(101);
    ClickOn("b_sendscore_no");
    TickWhile(gsSendScore);
    ASSERT_EQ(form->G.GameState, gsHighScore);
    // The page counts from 0 and the tables used here from 1, so page 1 shows HighScores[2]. The
    // same row of HighScores[1] must hold a different name, which shows that the score went into
    // the medium table alone.
    EXPECT_EQ(form->G.HighScorePage, 1);
    EXPECT_EQ(form->HighScores[1].Name[2], cp1251("Ваня"));
    EXPECT_EQ(form->HighScores[2].Name[2], "Ivan");
    EXPECT_EQ(form->HighScores[2].Score[2], "950");
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "name2").Text, "Ivan") << "the medium page is shown";
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "score2").Text, "950");
    // The question about sending the score was answered with no, so nothing may have gone out over
    // HTTP.
    EXPECT_TRUE(fake.http.requests.empty());
}

}  // namespace
}  // namespace rz
