// A game ended from the quit-to-menu question on the whole installed game with its own data
// and layout: window keys and clicks through to the high-score page.
#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "tests/game/InstalledGameFixture.h"

namespace rz::test {
namespace {

using EndOfGameOnGameData = InstalledGame;

TEST_F(EndOfGameOnGameData, QuitToMenuThenTheFinalScoreCountryAndTheHighScorePage) {
    form->G.PlayerCount = 1;
    form->G.PlayerName = "Ivan";
    TickWhile(gsIntro);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    // A medium game on level 2, as the briefing starts it.
    form->LeaveState(gsMainMenu);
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
    EXPECT_EQ(form->G.HighScorePage, 1);
    EXPECT_EQ(form->HighScores[1].Name[2], cp1251("Ваня"));
    EXPECT_EQ(form->HighScores[2].Name[2], "Ivan");
    EXPECT_EQ(form->HighScores[2].Score[2], "950");
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "name2").Text, "Ivan") << "the medium page is shown";
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "score2").Text, "950");
    EXPECT_TRUE(fake.http.requests.empty());
}

}  // namespace
}  // namespace rz::test
