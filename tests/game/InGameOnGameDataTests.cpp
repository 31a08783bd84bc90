// A game started from the main menu on the whole installed game with its own data and layout:
// the difficulty choice, the briefing, the pause and a won stage, by window keys and clicks.
#include <algorithm>

#include "gameplay/GProc.h"
#include "platform/gui/GuiClasses.h"
#include "tests/game/InstalledGameFixture.h"

namespace rz::test {
namespace {

using InGameOnGameData = InstalledGame;

TEST_F(InGameOnGameData, StartChooseHardPauseAndWinTheFirstStage) {
    form->G.PlayerCount = 1;
    form->G.PlayerName = "Ivan";
    TickWhile(gsIntro);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    ClickOn("b_mainmenu_startgame");
    ASSERT_EQ(form->G.GameState, gsChooseDifficulty);
    Tick(101);
    fake.audio.log.clear();
    ClickOn("b_choosedif_hard");
    TickWhile(gsChooseDifficulty);
    ASSERT_EQ(form->G.GameState, gsCutScene);
    EXPECT_EQ(form->G.Difficulty, 2);
    EXPECT_EQ(form->G.CurrentLevel, 1);
    const auto& log = fake.audio.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "song Sounds/4.xm"), log.end());
    EXPECT_FALSE(Control(*form, "scr_choosedif").Visible);

    Tick(5);
    ClickOn("b_zastavka_skip");
    TickWhile(gsCutScene, 50);
    ASSERT_EQ(form->G.GameState, gsGame) << "the briefing's end starts level 1";
    Tick(5);
    Key('P');
    Tick();
    ASSERT_EQ(form->G.GameState, gsPause);
    Key(27);
    Tick(3);
    EXPECT_EQ(form->G.GameState, gsPause);
    Key(19);
    Tick();
    ASSERT_EQ(form->G.GameState, gsGame);

    // The controller's end of the stage.
    form->SetScore(320);
    form->StateHandlers[gsStageComplete].Enter();
    TGuiControl& next = Control(*form, "b_stagecomplete_next");
    for (int i = 0; i < 1000 && !next.Visible; ++i) Tick();
    ASSERT_TRUE(next.Visible);
    EXPECT_EQ(ControlAs<TGuiLabel>(*form, "sc_score").Text, "320");
    EXPECT_TRUE(Control(*form, "scr_stagecomplete").Visible);
    Key(13);
    TickWhile(gsStageComplete);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(form->G.CurrentLevel, 2);
    EXPECT_EQ(form->GetScore(), 320);
    EXPECT_FALSE(Control(*form, "scr_stagecomplete").Visible);
}

}  // namespace
}  // namespace rz::test
