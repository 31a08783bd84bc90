// Game over, victory, the final score, the country entry and the send-score question with
// the insertion into the local table, tick by tick on the fake platform.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "screens/BindMenuButtons.h"
#include "screens/HighScoreInsert.h"
#include "shell/ConfigFile.h"
#include "tests/gameplay/EnemyFixture.h"
#include "tests/screens/InGameFixture.h"

namespace rz::test {
namespace {

// Virtual-key codes, in the form Run passes them on as released keys.
constexpr int kEsc = 27, kReturn = 13;

TEST_F(InGameTest, TheLastLifeLostShowsGameOverForFiveSecondsThenTheFinalScore) {
    StartGame(3);
    SkipTitle();
    // With one life left, a single HeroKilled ends the game.
    B().Lives = 1;
    form->SetScore(120);
    GP().HeroKilled();
    EXPECT_EQ(form->G.GameState, gsGameOver);
    EXPECT_TRUE(form->GameOverShown);
    EXPECT_FALSE(form->Timer1.Enabled);
    EXPECT_EQ(Plays("gameover"), 1);
    EXPECT_EQ(SongLog(), (std::vector<std::string>{"stopsong Sounds/2.xm", "song Sounds/3.xm"}));
    // The field is cleared apart from the mouse cursor's sprite, which the following screens still
    // use.
    for (TSprite* s : E().Sprites) EXPECT_TRUE(s->IsDead || s == cursor) << s->Name;
    int bannerAt = 0;
    // The scene lasts 500 frames. These 499 press both keys every time and must not end it; the
    // single Run after the loop is the 500th.
    for (int frame = 1; frame <= 499; ++frame) {
        Run({kEsc, kReturn});
        // Zero means not seen yet, so only the first frame with the banner is kept.
        if (!bannerAt && C("scr_gameover").Visible) bannerAt = frame;
        ASSERT_EQ(form->G.GameState, gsGameOver) << "no key shortens the scene, frame " << frame;
    }
    EXPECT_EQ(bannerAt, 61);
    Run();
    EXPECT_EQ(form->G.GameState, gsYourScore);
    EXPECT_FALSE(C("scr_gameover").Visible);
    EXPECT_TRUE(form->GameOverShown) << "the final score shows over the game-over picture";
}

// The hero's last death is reported from the move pass; the game tick that follows in the same
// update still counts its step of the pending points into the final score, and leaves the
// cleared field alone: no repair of a dead mushroom (its dust and floating points would show on
// the menus) and no timed spawn that would walk into the next game.
TEST_F(InGameTest, TheTickThatEndsTheGameCountsItsScoreAndMakesNothingMore) {
    AddEnemyImages(fp.images);
    InstallEnemies(*form);
    StartGame(2);
    SkipTitle();
    B().Lives = 1;
    // Puts the timed spawns far off, then makes two of them due in the very tick that ends the
    // game. If that tick still spawned, EnemiesAlive would not be 0 at the end.
    GP().SpawnTimers.fill(100000);
    GP().SpawnTimers[spRifleman] = 1;
    GP().SpawnTimers[spEnemyPlane] = 1;
    (new TGrib(&E(), 1, 200, 200, 6, 6))->DamageStage = 2;
    form->SetScore(120);
    // One tick moves a hundred points from the pending ones to the score: 120 becomes 220 and 1500
    // becomes 1400.
    form->G.PendingScore = 1500;
    // Taken before the tick, so the comparison at the end shows whether the damaged mushroom was
    // repaired during it.
    const int gribPlays = Plays("grib_effect");
    TVostrik::KillHero(*form);
    // The death animation at rest on its last frame, one count before it is reported.
    B().HeroBody->AnimPos = kDeadPatterns - 1;
    B().HeroBody->DoAnimate = false;
    // One count is left, so the Run below reports the death from its move pass and then goes on to
    // the game tick in the same update.
    B().HeroBody->DeathDelay = 1;
    Run();
    ASSERT_EQ(form->G.GameState, gsGameOver);
    for (TSprite* s : E().Sprites) EXPECT_TRUE(s->IsDead || s == cursor) << s->Name;
    EXPECT_EQ(form->GetScore(), 220) << "the tick's step of a hundred points";
    EXPECT_EQ(form->G.PendingScore, 1400);
    EXPECT_EQ(B().EnemiesAlive, 0);
    EXPECT_EQ(Plays("grib_effect"), gribPlays);
}

// A game over stops the game tick for the rest of that game only: the next game's level start
// lets it run again, placing the act's mushrooms from the fifth tick.
TEST_F(InGameTest, TheGameAfterAGameOverHasItsGameTick) {
    StartGame(3);
    SkipTitle();
    B().Lives = 1;
    GP().HeroKilled();
    ASSERT_EQ(form->G.GameState, gsGameOver);
    // Started on the same form straight after the game over, so anything the ended game left set
    // would still be there.
    StartGame(1);
    ASSERT_EQ(form->G.GameState, gsGame);
    // Four ticks bring the timer down to 1 with nothing placed; the fifth places the first
    // mushroom.
    Tick(4);
    EXPECT_EQ(GP().MushroomTimer, 1);
    EXPECT_TRUE(Live("grib").empty());
    Tick();
    EXPECT_EQ(GP().MushroomsPlaced, 1);
    EXPECT_EQ(Live("grib").size(), 1u) << "every draw 0: the first try takes the free cell (2, 1)";
}

TEST_F(InGameTest, VictoryShowsItsSceneForFiveSecondsThenTheFinalScore) {
    StartGame(15);
    form->EnterState(gsVictory);
    EXPECT_EQ(form->G.GameState, gsVictory);
    EXPECT_TRUE(form->VictoryShown);
    EXPECT_TRUE(C("scr_scene_victory").Visible);
    // Victory plays the same song as game over, but without its sound effect, as the next check
    // shows.
    EXPECT_EQ(SongLog(), (std::vector<std::string>{"stopsong Sounds/2.xm", "song Sounds/3.xm"}));
    EXPECT_EQ(Plays("gameover"), 0);
    // RunWhile gives the number of frames the state lasted: 500 for the five seconds, as with game
    // over.
    EXPECT_EQ(RunWhile(gsVictory), 500);
    EXPECT_EQ(form->G.GameState, gsYourScore);
    EXPECT_FALSE(C("scr_scene_victory").Visible);
}

// Enters the final score directly, without playing a game to its end.
class YourScoreTest : public InGameTest {
  protected:
    void Enter(std::int32_t score) {
        form->SetScore(score);
        // Set as if the game still held the mouse, so a test can see that entering the screen
        // gives it up.
        fp.mouse.acquired = true;
        form->EnterState(gsYourScore);
    }
};

TEST_F(YourScoreTest, TheScoreCountsUpOneStepAFrameFromThe42ndFrame) {
    Enter(2345);
    EXPECT_EQ(Label("yourscore").Text, "0");
    EXPECT_TRUE(cursor->Visible);
    EXPECT_FALSE(fp.mouse.acquired);
    EXPECT_EQ(C("scr_yourscoreis").Top, -500);
    std::vector<std::string> shown;
    int firstFrame = 0, nextFrame = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        Run();
        const std::string& text = Label("yourscore").Text;
        // Before the first change the text is compared with "0", so the starting nought is not
        // recorded as a step.
        if (text != (shown.empty() ? "0" : shown.back())) {
            if (shown.empty()) firstFrame = frame;
            // The text has to change in every frame once it starts: the change with index k must
            // come k frames after the first, so a pause or a double step fails here.
            EXPECT_EQ(frame, firstFrame + static_cast<int>(shown.size())) << text;
            shown.push_back(text);
        }
        if (!nextFrame && C("b_yourscore_next").Visible) nextFrame = frame;
    }
    EXPECT_EQ(firstFrame, 42);
    // 14 steps of 100, 85 of 10 (1410 to 2250), 95 of 1.
    ASSERT_EQ(shown.size(), 14u + 85u + 95u);
    // The step shrinks with what is left of 2345: 1300 has 1045 to go and takes 100, 1400 has 945
    // and takes 10; 2240 has 105 and takes 10, 2250 has 95 and takes 1.
    EXPECT_EQ(shown[13], "1400");
    EXPECT_EQ(shown[14], "1410");
    EXPECT_EQ(shown[98], "2250");
    EXPECT_EQ(shown[99], "2251");
    EXPECT_EQ(shown.back(), "2345");
    // The 194 changes fill frames 42 to 235, so the button comes in frame 236.
    EXPECT_EQ(nextFrame, 42 + 194) << "the frame after the count has reached the score";
    EXPECT_EQ(form->G.GameState, gsYourScore) << "the screen waits for next or Return";
}

// With a score of nought the text never changes, so the button depends on the frame counter alone
// and first shows in frame 102.
TEST_F(YourScoreTest, ANoughtShowsTheNextButtonOnceTheCounterHasPassedAHundred) {
    Enter(0);
    int nextFrame = 0;
    for (int frame = 1; frame <= 150 && !nextFrame; ++frame) {
        Run();
        if (C("b_yourscore_next").Visible) nextFrame = frame;
    }
    EXPECT_EQ(nextFrame, 102);
    EXPECT_EQ(Label("yourscore").Text, "0");
}

TEST_F(YourScoreTest, ReturnWaitsForFrame101ThenLeavesEvenWhileCounting) {
    // Large enough that the count is far from done when Return is accepted: 60 steps of 100 by
    // frame 101 make only 6000.
    Enter(90000);
    for (int frame = 1; frame <= 101; ++frame) Run({kReturn});
    EXPECT_EQ(Plays("check"), 0) << "Return does nothing up to frame 101";
    Run({kReturn});
    EXPECT_EQ(Plays("check"), 1);
    // The next button is still hidden because the count has not finished; Return does not wait for
    // it.
    EXPECT_FALSE(C("b_yourscore_next").Visible);
    RunWhile(gsYourScore);
    EXPECT_EQ(form->G.GameState, gsCountry);
    EXPECT_FALSE(C("scr_yourscoreis").Visible);
    EXPECT_EQ(C("scr_yourscoreis").Top, 200);
    EXPECT_TRUE(C("scr_ycountry").Visible);
}

TEST_F(YourScoreTest, TheNextButtonSlidesTheScreenOutDownwards) {
    Enter(5);
    Click("b_yourscore_next");
    for (int i = 0; i < 100; ++i) Run();
    EXPECT_EQ(C("scr_yourscoreis").Left, 200);
    // At 700 the panel is below the lower edge of the 600-pixel picture.
    EXPECT_EQ(C("scr_yourscoreis").Top, 700);
}

class CountryTest : public InGameTest {
  protected:
    CountryTest() {
        // Set before entering, because the box is filled from the stored country at that moment.
        form->G.Country = "RU";
        form->EnterState(gsCountry);
    }
};

TEST_F(CountryTest, TheBoxStartsWithTheStoredCountryFocusedAndNextDisabled) {
    EXPECT_EQ(form->G.GameState, gsCountry);
    EXPECT_EQ(Edit("e_ycountry").Text, "RU");
    EXPECT_TRUE(Edit("e_ycountry").IsFocused());
    EXPECT_TRUE(C("b_ycountry_next").Visible);
    // Entering leaves the button disabled even with a country in the box. The first frame looks at
    // the text and enables it.
    EXPECT_FALSE(C("b_ycountry_next").Enabled);
    Run();
    EXPECT_TRUE(C("b_ycountry_next").Enabled);
}

TEST_F(CountryTest, NextIsEnabledExactlyWhenTheTrimmedTextIsNotEmpty) {
    // The trim takes off spaces only: a tab alone counts as something typed.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"   ", false}, {"RU", true}, {"  RU ", true}, {"\t", true}};
    for (const auto& [text, enabled] : cases) {
        SCOPED_TRACE("[" + text + "]");
        Edit("e_ycountry").Text = text;
        // One frame both updates the button from the text and acts on Return, so no extra frame is
        // needed between them.
        Run({kReturn});
        EXPECT_EQ(C("b_ycountry_next").Enabled, enabled);
        EXPECT_EQ(Plays("check"), enabled ? 1 : 0) << "Return acts only with something typed";
        if (enabled) {
            RunWhile(gsCountry);
            EXPECT_EQ(form->G.GameState, gsSendScore);
            EXPECT_EQ(form->G.Country, text) << "stored as typed";
            EXPECT_FALSE(C("scr_ycountry").Visible);
            EXPECT_TRUE(C("scr_sendscore").Visible);
            // An accepted text has moved on to the question, so the country screen is entered
            // again by hand for the next case. The log is cleared as well, or the next case would
            // count this click too.
            form->LeaveState(gsSendScore);
            form->EnterState(gsCountry);
            fp.audio.log.clear();
        }
    }
}

// Typed into the box and clicked with the mouse, through the GUI pack and the wiring.
TEST_F(CountryTest, TypingAndClickingThroughTheGuiLeadToTheSendScoreQuestion) {
    BindMenuButtons(*form, false);
    TGuiBase& gui = *form->GuiRoot;
    // The rectangle is read at each click because the screens slide in. Press and release fall on
    // the same point, the middle of the button.
    auto click = [&](const std::string& name) {
        const IntRect r = C(name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        gui.MouseDown(0, x, y);
        gui.MouseUp(0, x, y);
    };
    Edit("e_ycountry").SetText("");
    // The screen needs these frames to slide in; the check of Top makes sure it has arrived before
    // the mouse aims at it.
    for (int i = 0; i < 101; ++i) Run();
    ASSERT_EQ(C("scr_ycountry").Top, 200);
    click("b_ycountry_next");
    EXPECT_EQ(Plays("check"), 0) << "a disabled button takes no click";
    // Two spaces make the text not empty but leave nothing after the trim, so the button must stay
    // disabled. They are still there in the stored "  RU" below.
    for (int c : {' ', ' '}) gui.Char(c);
    Run();
    EXPECT_FALSE(C("b_ycountry_next").Enabled);
    for (int c : {'R', 'U'}) gui.Char(c);
    Run();
    ASSERT_TRUE(C("b_ycountry_next").Enabled);
    click("b_ycountry_next");
    EXPECT_EQ(Plays("check"), 1);
    RunWhile(gsCountry);
    EXPECT_EQ(form->G.Country, "  RU");
    ASSERT_EQ(form->G.GameState, gsSendScore);
    for (int i = 0; i < 101; ++i) Run();
    form->SetScore(5000);
    click("b_sendscore_no");
    RunWhile(gsSendScore);
    // A score of 5000 enters the table, so the answer leads to the high scores and not to the main
    // menu.
    EXPECT_EQ(entered, std::vector<int>{gsHighScore});
    EXPECT_TRUE(fp.http.requests.empty());
}

// The country typed reaches Config.cfg as the screen is left: a session that ends before the
// game is closed keeps it.
TEST_F(CountryTest, TheCountryTypedIsSavedAsTheScreenIsLeft) {
    Edit("e_ycountry").Text = " DE";
    Run({kReturn});
    RunWhile(gsCountry);
    ASSERT_EQ(form->G.GameState, gsSendScore);
    // Fresh variables, so the country compared below can only have come from the file.
    TGameVars g;
    std::array<std::string, 10> players;
    std::array<THighScoreEntry, 11> scores;
    ASSERT_TRUE(std::filesystem::exists("Config.cfg"));
    EXPECT_FALSE(ReadConfig(testing::ReadFile("Config.cfg"), {g, players, scores}).damaged);
    EXPECT_EQ(g.Country, " DE");
}

TEST_F(CountryTest, EscDoesNothing) {
    Edit("e_ycountry").Text = "RU";
    for (int i = 0; i < 150; ++i) Run({kEsc});
    EXPECT_EQ(form->G.GameState, gsCountry);
    EXPECT_EQ(Plays("check"), 0);
}

// The medium column holds 1000, 900, ... 100 (the default table).
class SendScoreTest : public InGameTest {
  protected:
    SendScoreTest() {
        form->ResetHighScores();
        // Difficulty counts from 0 and the table's columns from 1, so the medium difficulty 1
        // writes to column 2.
        form->G.Difficulty = 1;
        form->G.PlayerName = "Ivan";
        form->G.Country = "RU";
        // The two screens that can follow the question get recorders for their entry. These must
        // set GameState themselves, since they stand in for the real handlers; otherwise
        // RunWhile(gsSendScore) would not see the state change.
        for (TGameState s : {gsMainMenu, gsHighScore})
            form->StateHandlers[s].Enter = [this, s] {
                entered.push_back(s);
                requestsAtEntry = fp.http.requests.size();
                form->G.GameState = s;
            };
    }
    // Goes through the whole question: the score is set before entering, and the frames run until
    // the answer has led to the next screen.
    void Answer(const char* button, std::int32_t score) {
        form->SetScore(score);
        form->EnterState(gsSendScore);
        Click(button);
        RunWhile(gsSendScore);
    }
    // One difficulty's column as "name score" lines. Rows count from 1 to 10 in the table, so line
    // i of the result is row i + 1.
    std::vector<std::string> Column(int d) const {
        std::vector<std::string> out;
        for (int r = 1; r <= 10; ++r)
            out.push_back(form->HighScores[static_cast<std::size_t>(r)].Name[d] + " " +
                          form->HighScores[static_cast<std::size_t>(r)].Score[d]);
        return out;
    }
    std::size_t requestsAtEntry = 0;
};

TEST_F(SendScoreTest, BothAnswersPutTheScoreInPlaceInThePlayedDifficultysTable) {
    const std::string vanya = cp1251("Ваня");
    struct Case {
        std::int32_t score;
        int row;  // 0: not in the table
    };
    // A tie goes above the older entry: 1000 takes row 1 and 600 takes row 5. 650 falls between
    // 700 and 600, also row 5. 100 ties with the last and takes row 10, while 99 is below the
    // whole table.
    const Case cases[] = {{1000, 1}, {1500, 1}, {650, 5}, {600, 5}, {100, 10}, {99, 0}};
    for (const char* button : {"b_sendscore_no", "b_sendscore_yes"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(button) + " " + std::to_string(c.score));
            form->ResetHighScores();
            const std::vector<std::string> before = Column(2);
            entered.clear();
            form->G.HighScorePage = 0;
            Answer(button, c.score);
            std::vector<std::string> expected = before;
            if (c.row > 0) {
                // Builds the expected column by hand: the new line goes in at its row, the ones
                // below move down and the eleventh drops off.
                expected.insert(expected.begin() + (c.row - 1), "Ivan " + std::to_string(c.score));
                expected.pop_back();
            }
            EXPECT_EQ(Column(2), expected);
            EXPECT_EQ(Column(1), Column(3)) << "the other difficulties stay as they were";
            // Comparing columns 1 and 3 with each other would miss a change made to both, so the
            // first line is also checked against the default.
            EXPECT_EQ(Column(1)[0], vanya + " 1000");
            EXPECT_EQ(entered, std::vector<int>{c.row > 0 ? gsHighScore : gsMainMenu});
            // The page opens on the difficulty played, 1, only if the score got in; otherwise it
            // keeps the 0 set before the answer.
            EXPECT_EQ(form->G.HighScorePage, c.row > 0 ? 1 : 0);
            EXPECT_EQ(form->HighScores[3].Place[2], "3") << "places are not touched";
        }
    }
}

// A score that enters the table reaches Config.cfg at once; one that does not changes
// nothing there.
TEST_F(SendScoreTest, ANewHighScoreIsSavedAtOnce) {
    for (const char* button : {"b_sendscore_no", "b_sendscore_yes"}) {
        SCOPED_TRACE(button);
        // Removes the file of the round before. The 99 then has to come first, since after the 650
        // the file exists and its absence proves nothing.
        std::filesystem::remove("Config.cfg");
        form->ResetHighScores();
        Answer(button, 99);
        EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
        Answer(button, 650);
        TGameVars g;
        std::array<std::string, 10> players;
        std::array<THighScoreEntry, 11> scores;
        ASSERT_TRUE(std::filesystem::exists("Config.cfg"));
        EXPECT_FALSE(ReadConfig(testing::ReadFile("Config.cfg"), {g, players, scores}).damaged);
        // Column 2 is the medium difficulty; 650 goes between 700 and 600, as in the test above.
        EXPECT_EQ(scores[5].Name[2] + " " + scores[5].Score[2], "Ivan 650");
        EXPECT_EQ(scores[6].Score[2], "600") << "the old fifth moved down";
    }
}

TEST_F(SendScoreTest, TheAnswersSlideOutSilentlyThenClickAndPlayTheMenuSong) {
    form->SetScore(10);
    form->EnterState(gsSendScore);
    EXPECT_EQ(C("scr_sendscore").Top, -500);
    Click("b_sendscore_no");
    // The answer starts the slide without a sound. The click and the change of song come only when
    // the screen is left.
    Run();
    EXPECT_EQ(Plays("check"), 0);
    RunWhile(gsSendScore);
    EXPECT_EQ(Plays("check"), 1);
    EXPECT_EQ(SongLog(), (std::vector<std::string>{"stopsong Sounds/3.xm", "song Sounds/1.xm"}));
    EXPECT_FALSE(C("scr_sendscore").Visible);
    EXPECT_EQ(left, std::vector<int>{}) << "the recorders do not leave anything";
    EXPECT_TRUE(fp.http.requests.empty()) << "no sends nothing";
}

TEST_F(SendScoreTest, EscAnswersNoAndReturnDoesNothing) {
    form->SetScore(500);
    form->EnterState(gsSendScore);
    // 150 frames are well past the slide-in, so Return is refused and not merely too early.
    for (int i = 0; i < 150; ++i) Run({kReturn});
    EXPECT_EQ(form->G.GameState, gsSendScore);
    Run({kEsc});
    RunWhile(gsSendScore);
    EXPECT_EQ(entered, std::vector<int>{gsHighScore});
    EXPECT_TRUE(fp.http.requests.empty());
    // 500 ties with the sixth entry and takes its place, which is index 5 here.
    EXPECT_EQ(Column(2)[5], "Ivan 500");
}

TEST(HighScoreInsert, ANumberThatIsNoNumberIsWorthNothing) {
    std::array<THighScoreEntry, 11> table;
    for (int r = 1; r <= 10; ++r) {
        table[static_cast<std::size_t>(r)].Name[1] = "n" + std::to_string(r);
        // The scores run from 999 in row 1 down to 990 in row 10, all far above the 5 inserted
        // below.
        table[static_cast<std::size_t>(r)].Score[1] = std::to_string(1000 - r);
    }
    table[4].Score[1] = "abc";
    // Difficulty 0 is column 1. "abc" counts as 0, so 5 takes row 4 although the rows below it
    // hold more; "abc" moves to row 5 and n10 drops off the end.
    EXPECT_EQ(InsertScoreIntoTable(table, 0, "Ivan", 5), 4);
    EXPECT_EQ(table[4].Score[1], "5");
    EXPECT_EQ(table[5].Score[1], "abc");
    EXPECT_EQ(table[10].Name[1], "n9");
    // Difficulties run from 0 to 2. For 3 the result is 0, the same answer as for a score that did
    // not get in.
    EXPECT_EQ(InsertScoreIntoTable(table, 3, "Ivan", 5), 0) << "no such difficulty";
}

}  // namespace
}  // namespace rz::test
