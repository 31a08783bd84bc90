// The high-score screen's tabs and rows, the online table, and the clear-table question.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/Text.h"
#include "screens/BindMenuButtons.h"
#include "shell/ConfigFile.h"
#include "tests/screens/HelpScreenFixture.h"

namespace rz::test {
namespace {

// Fills the high-score table with values that name their own row and difficulty, so a label
// showing the wrong cell is caught. ExpectPage compares the screen with those values, and so holds
// only until a test clears the table.
class HighScoreTest : public HelpScreenTest {
  protected:
    // Runs after the base fixture has reset the scores, and overwrites all ten rows.
    HighScoreTest() {
        // Every difficulty's rows told apart: "e3" is row 3 of easy, its score 3001.
        for (std::size_t row = 1; row <= 10; ++row) {
            // Rows and difficulties count from 1 in the table, while pages count from 0: page p
            // shows difficulty p + 1.
            for (std::size_t d = 1; d <= 3; ++d) {
                // The letter comes from "emh" at d - 1, so row 4 of medium is named "m4" and
                // scores 2004.
                form->HighScores[row].Name[d] = std::string(1, "emh"[d - 1]) + std::to_string(row);
                form->HighScores[row].Score[d] = std::to_string(1000 * d + row);
            }
        }
    }
    // Tabs, titles and rows as the page p shows them.
    void ExpectPage(int p) {
        // The order is that of the page numbers: easy 0, medium 1, hard 2.
        const char* tabs[] = {"b_highscore_easy", "b_highscore_medium", "b_highscore_hard"};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(tabs[k]);
            const TGuiButton& b = Button(tabs[k]);
            // The shown page's tab has glyph 1 and the other two glyph 0. The normal, clicked and
            // disabled glyphs must agree, so the tab looks the same in each of those states.
            const int glyph = k == p ? 1 : 0;
            EXPECT_EQ(b.NormalGlyph, glyph);
            EXPECT_EQ(b.ClickedGlyph, glyph);
            EXPECT_EQ(b.DisabledGlyph, glyph);
            // Each difficulty has three titles of its own, named by column and then by difficulty
            // from 1. For page 2, t1_3, t2_3 and t3_3 show and the other six are hidden.
            for (int column = 1; column <= 3; ++column)
                EXPECT_EQ(C("t" + std::to_string(column) + "_" + std::to_string(k + 1)).Visible,
                          k == p);
        }
        for (int row = 1; row <= 10; ++row) {
            SCOPED_TRACE(row);
            const std::string n = std::to_string(row);
            // On page 2, row 10 must read "h10" with the score 3010.
            EXPECT_EQ(Label("name" + n).Text, std::string(1, "emh"[p]) + n);
            EXPECT_EQ(Label("score" + n).Text, std::to_string(1000 * (p + 1) + row));
        }
    }
    // Runs enough ticks for a slide to end, so that the panel rests at its layout position.
    void Settle() {
        for (int t = 0; t < 110; ++t) Tick();
    }
};

TEST_F(HighScoreTest, EnteringShowsTheKeptPageAndNumbersThePlaces) {
    ASSERT_TRUE(loaded);
    // The order makes every pass change the page, so rows left from the pass before cannot satisfy
    // the check.
    for (int page : {2, 0, 1}) {
        SCOPED_TRACE(page);
        // Overwrites the place numbers, so the ones checked below must have been written by this
        // entry.
        for (int row = 1; row <= 10; ++row) Label("n" + std::to_string(row)).Text = "?";
        form->G.HighScorePage = static_cast<std::uint8_t>(page);
        Enter(gsHighScore);
        EXPECT_EQ(form->G.GameState, gsHighScore);
        EXPECT_TRUE(C("scr_highscore").Visible);
        ExpectPage(page);
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(Label("n" + std::to_string(row)).Text, std::to_string(row));
        EXPECT_EQ(C("scr_highscore").Left, 300);
        EXPECT_EQ(C("scr_highscore").Top, -500);
        // Leaves directly, without a slide-out, so the next pass enters from a screen already
        // left.
        form->LeaveState(gsHighScore);
    }
}

TEST_F(HighScoreTest, TabsRefillInPlaceAndLeaveThePlacesAndTheSlideAlone) {
    ASSERT_TRUE(loaded);
    Enter(gsHighScore);
    for (int t = 0; t < 30; ++t) Tick();  // mid-slide
    // A copy, not a reference: it keeps the slide as it was before the tabs are clicked.
    const TSlide slide = form->G.Slide;
    // Entry writes the place numbers but a tab must not, so this text has to survive every click
    // below.
    Label("n4").Text = "kept";
    // Easy comes twice: a click on the tab already shown still sounds, and must leave the same
    // page up.
    const struct {
        const char* button;
        int page;
    } kTabs[] = {{"b_highscore_hard", 2},
                 {"b_highscore_medium", 1},
                 {"b_highscore_easy", 0},
                 {"b_highscore_easy", 0}};
    int clicks = 0;
    for (const auto& c : kTabs) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(Clicks(), ++clicks);
        EXPECT_EQ(form->G.HighScorePage, c.page);
        ExpectPage(c.page);
        EXPECT_EQ(Label("n4").Text, "kept");
        EXPECT_FALSE(form->G.ScreenChoice[1] || form->G.ScreenChoice[2]);
        // No tick runs during the loop, so the steps left can differ only if a tab restarted or
        // changed the slide.
        EXPECT_EQ(form->G.Slide.SlideStepsLeft, slide.SlideStepsLeft);
        EXPECT_EQ(form->G.Slide.SlideTargetX, slide.SlideTargetX);
    }
    EXPECT_EQ(form->G.GameState, gsHighScore);
}

TEST_F(HighScoreTest, ViewOpensTheOnlineTableOfTheShownDifficulty) {
    ASSERT_TRUE(loaded);
    // The port is part of the host text and must reach the opened address unchanged.
    form->G.ScoreServerHost = "scores.example.org:8080";
    Enter(gsHighScore);
    // Pressed before any tab, so it opens the table for page 0, the easy one.
    Click("b_highscore_view");
    Click("b_highscore_medium");
    Click("b_highscore_view");
    Click("b_highscore_hard");
    Click("b_highscore_view");
    ASSERT_EQ(fp.shell.opened.size(), 3u);
    for (int type = 0; type < 3; ++type) {
        // The type in the address is the page number, so the three views give 0, 1 and 2 in the
        // order they were clicked.
        EXPECT_EQ(fp.shell.opened[static_cast<std::size_t>(type)],
                  "http://scores.example.org:8080/cgi/version.pl?prg=Rubezhan&show&type=" +
                      std::to_string(type));
    }
    // Three views and two tabs.
    EXPECT_EQ(Clicks(), 5);
    EXPECT_EQ(form->G.GameState, gsHighScore);
    EXPECT_FALSE(form->G.ScreenChoice[1]);
}

TEST_F(HighScoreTest, BackOrEscLeadToTheMainMenuAfterTheSlide) {
    ASSERT_TRUE(loaded);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "back button");
        entered.clear();
        Enter(gsHighScore);
        Settle();
        // Read after Settle, so these are the layout coordinates that the panel must have again
        // once it is hidden.
        const int left = C("scr_highscore").Left, top = C("scr_highscore").Top;
        if (byKey)
            PressEsc();
        else
            Click("b_highscore_back");
        // The helper gives -1 when the state never changes, so this also fails if the choice is
        // ignored.
        EXPECT_GT(TicksUntilLeft(), 50);
        EXPECT_EQ(entered, std::vector<int>{gsMainMenu});
        EXPECT_FALSE(C("scr_highscore").Visible);
        EXPECT_EQ(C("scr_highscore").Left, left);
        EXPECT_EQ(C("scr_highscore").Top, top);
    }
}

TEST_F(HighScoreTest, TwoChoicesBeforeTheSlideEndsTakeOnlyTheFirstWay) {
    ASSERT_TRUE(loaded);
    Enter(gsHighScore);
    Settle();
    // Clear is clicked before Back, yet the main menu is expected: the order of the clicks does
    // not decide which way is taken. Neither click changes the state by itself, since the change
    // waits for the slide-out.
    Click("b_highscore_clear");
    Click("b_highscore_back");
    TicksUntilLeft();
    // Exactly one entry: the second choice must not linger and lead on to another screen.
    EXPECT_EQ(entered, std::vector<int>{gsMainMenu});
    EXPECT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_FALSE(C("scr_clear").Visible);
}

TEST_F(HighScoreTest, ClearingOnTheHardPageResetsEveryTableAndComesBackThere) {
    ASSERT_TRUE(loaded);
    Enter(gsHighScore);
    Click("b_highscore_hard");
    Settle();
    Click("b_highscore_clear");
    TicksUntilLeft();
    ASSERT_EQ(form->G.GameState, gsClearScores);
    EXPECT_FALSE(C("scr_highscore").Visible);
    EXPECT_TRUE(C("scr_clear").Visible);
    EXPECT_EQ(form->HighScores[3].Name[1], "e3") << "nothing is cleared before the answer";
    Settle();
    // Drops the clicks of the tab and the clear button, so the count below is that of the answer
    // alone.
    fp.audio.log.clear();
    Click("b_clear_yes");
    EXPECT_EQ(Clicks(), 1);
    // The table holds names in code page 1251, while this source spells them in another encoding,
    // so the expected name is converted first.
    const std::string vanya = cp1251("Ваня");
    for (std::size_t row = 1; row <= 10; ++row)
        for (std::size_t d = 1; d <= 3; ++d) {
            EXPECT_EQ(form->HighScores[row].Name[d], vanya);
            // The same ladder for all three difficulties: row 1 gets 1000, row 2 gets 900, and row
            // 10 gets 100.
            EXPECT_EQ(form->HighScores[row].Score[d], std::to_string(1100 - 100 * int(row)));
        }
    // The cleared table is kept at once.
    {
        // Reads the file into fresh objects, so the checks see what was saved and not the form's
        // own table. The scores need 11 entries because rows run from 1 to 10.
        TGameVars g;
        std::array<std::string, 10> players;
        std::array<THighScoreEntry, 11> scores;
        ASSERT_TRUE(std::filesystem::exists("Config.cfg"));
        EXPECT_FALSE(ReadConfig(testing::ReadFile("Config.cfg"), {g, players, scores}).damaged);
        EXPECT_EQ(scores[3].Name[1], vanya);
        EXPECT_EQ(scores[1].Score[3], "1000");
    }
    EXPECT_EQ(form->G.GameState, gsClearScores) << "the answer waits for the slide-out";
    TicksUntilLeft();
    ASSERT_EQ(form->G.GameState, gsHighScore);
    EXPECT_FALSE(C("scr_clear").Visible);
    // The page outlives the trip through the question, so the screen comes back on hard, with its
    // rows filled from the cleared table.
    EXPECT_EQ(form->G.HighScorePage, 2);
    EXPECT_EQ(Button("b_highscore_hard").NormalGlyph, 1);
    EXPECT_EQ(Label("name1").Text, vanya);
    EXPECT_EQ(Label("score1").Text, "1000");
}

TEST_F(HighScoreTest, NoOrEscKeepTheTable) {
    ASSERT_TRUE(loaded);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "no button");
        // The question is entered directly here, so the page to come back to is set by hand.
        form->G.HighScorePage = 1;
        Enter(gsClearScores);
        EXPECT_EQ(C("scr_clear").Left, 300);
        EXPECT_EQ(C("scr_clear").Top, -500);
        Settle();
        if (byKey)
            PressEsc();
        else
            Click("b_clear_no");
        EXPECT_GT(TicksUntilLeft(), 50);
        ASSERT_EQ(form->G.GameState, gsHighScore);
        // The constructor's own value for row 3 of easy. A cleared table would hold the default
        // name instead.
        EXPECT_EQ(form->HighScores[3].Name[1], "e3");
        ExpectPage(1);
        // The return entered the high-score screen itself, so it is left here before the next pass
        // opens the question again.
        form->LeaveState(gsHighScore);
    }
}

// The tabs and the clear question of the game's own layout, wired at start-up and clicked.
TEST_F(HighScoreTest, ClicksOnTheLayoutsTabsAndAnswers) {
    ASSERT_TRUE(loaded);
    BindMenuButtons(*form, false);
    const auto click = [&](const char* name) {
        // Takes the button's place on the screen at the moment of the click, so the same helper
        // serves both panels.
        const IntRect r = C(name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        root->MouseDown(0, x, y);
        root->MouseUp(0, x, y);
    };
    Enter(gsHighScore);
    Settle();
    click("b_highscore_medium");
    ExpectPage(1);
    click("b_highscore_clear");
    TicksUntilLeft();
    ASSERT_EQ(form->G.GameState, gsClearScores);
    // Lets the question's panel slide in before its answer is clicked.
    Settle();
    click("b_clear_yes");
    TicksUntilLeft();
    ASSERT_EQ(form->G.GameState, gsHighScore);
    // Row 2 read "m2" before the answer, so the default name shows that the labels were refilled
    // on the way back.
    EXPECT_EQ(Label("name2").Text, cp1251("Ваня"));
    EXPECT_EQ(Button("b_highscore_medium").NormalGlyph, 1);
}

}  // namespace
}  // namespace rz::test
