// The pause, the quit-to-menu question, the difficulty choice and the stage-complete screen,
// tick by tick on the fake platform.

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "shell/Slides.h"
#include "tests/screens/InGameFixture.h"

namespace rz::test {
namespace {

// Drives a form through its in-game screens tick by tick and checks the states, controls, sounds
// and sprites left behind. A fixture starts a level or opens a screen; the tests then feed it
// released keys, clicks or window events, and RunWhile ticks on until the state is left. Checks
// before a RunWhile pin what happens at once, those after it what waits for a slide or a count, so
// their order matters. The closing table puts several events into one tick and checks which wins
// and what is only put off.
constexpr int kEsc = 27, kReturn = 13, kPause = 19, kP = 80, kF1 = 112;

// GoogleTest constructs the fixture anew for each test, so these start from a fresh level 1 with
// its title skipped.
class PauseTest : public InGameTest {
  protected:
    PauseTest() {
        StartGame(1);
        SkipTitle();
    }
};

TEST_F(PauseTest, EachPauseKeyPausesAndResumesTheSameGameWithAClick) {
    for (int key : {kPause, kP, kF1}) {
        SCOPED_TRACE(key);
        const int clicks = Plays("check");
        form->Timer1.Enabled = false;  // EnterGame would switch it back on
        Run({key});
        ASSERT_EQ(form->G.GameState, gsPause);
        EXPECT_TRUE(cursor->Visible);
        Run({kEsc});
        Run();
        EXPECT_EQ(form->G.GameState, gsPause) << "Esc does nothing in the pause";
        Run({key});
        EXPECT_EQ(form->G.GameState, gsGame);
        EXPECT_FALSE(cursor->Visible);
        EXPECT_FALSE(form->Timer1.Enabled) << "the playing state is not entered again";
        // One click for the pause and one for the resume; the Esc in between adds none.
        EXPECT_EQ(Plays("check"), clicks + 2);
    }
}

TEST_F(PauseTest, TheGameStandsStillDuringThePause) {
    // Points still waiting to be paid out give the test something that moves in play: the tick
    // that handles P takes 50 to 49, and twenty paused ticks leave it there.
    form->G.PendingScore = 50;
    Run({kP});
    const std::int32_t score = form->GetScore();
    const float heroY = B().HeroBody->Y;
    for (int i = 0; i < 20; ++i) Run();
    EXPECT_EQ(form->GetScore(), score);
    EXPECT_EQ(B().HeroBody->Y, heroY);
    EXPECT_EQ(form->G.PendingScore, 49) << "only the tick that paused drained a point";
}

TEST_F(PauseTest, ACloseRequestDuringThePauseAsksTheQuitQuestion) {
    Run({kP});
    bool canClose = true;
    form->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(form->G.GameState, gsExitToMenu);
    EXPECT_TRUE(C("scr_exittomm").Visible);
    EXPECT_TRUE(cursor->Visible);
}

TEST_F(PauseTest, EscAndPInOneTickPauseOverTheQuestionWhichStillWaitsAfterwards) {
    const int scenery = VisibleScenery();
    ASSERT_GT(scenery, 0);
    // Both keys are released for one tick: Esc opens the question and hides the scenery, then P
    // lays the pause over it while the panel stays visible.
    Run({kEsc, kP});
    EXPECT_EQ(form->G.GameState, gsPause);
    EXPECT_TRUE(C("scr_exittomm").Visible) << "the quit question was entered first";
    EXPECT_EQ(VisibleScenery(), 0);
    // A close request now reopens the question without showing the scenery again.
    bool canClose = true;
    form->FormCloseQuery(canClose);
    EXPECT_EQ(form->G.GameState, gsExitToMenu);
    EXPECT_EQ(VisibleScenery(), 0);
    Run({kP});
    EXPECT_EQ(form->G.GameState, gsExitToMenu) << "P does nothing on the question";
    // Esc means "no" here. The scenery must come back in full although the question was entered
    // twice and had something to hide only the first time.
    Run({kEsc});
    RunWhile(gsExitToMenu);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(VisibleScenery(), scenery);
    EXPECT_FALSE(C("scr_exittomm").Visible);
}

TEST_F(PauseTest, ACloseDuringAPauseOverTheQuestionSlidesTheQuestionInToItsPlace) {
    // The question's slide-in had only just begun when the pause came over it.
    Run({kEsc, kP});
    bool canClose = true;
    form->FormCloseQuery(canClose);
    ASSERT_EQ(form->G.GameState, gsExitToMenu);
    TGuiControl& panel = C("scr_exittomm");
    // The panel has not moved yet: it stands at its start of -500 with 700 pixels to go to its
    // place at 200.
    EXPECT_EQ(panel.Top, -500);
    for (int i = 0; i < 101; ++i) Run();
    EXPECT_EQ(panel.Left, 200);
    EXPECT_EQ(panel.Top, 200);
    const IntRect yes = C("b_exitmm_yes").GetScreenRect();
    EXPECT_GE(yes.Top, 0) << "its yes is on the screen, within reach of the pointer";
    EXPECT_LE(yes.Bottom, 600);
    Click("b_exitmm_no");
    RunWhile(gsExitToMenu);
    ASSERT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(panel.Top, 200) << "hidden at its layout place";
    // The next time it slides in to the same place.
    Run({kEsc});
    for (int i = 0; i < 101; ++i) Run();
    EXPECT_EQ(panel.Left, 200);
    EXPECT_EQ(panel.Top, 200);
}

TEST_F(PauseTest, ResumingFromAPauseOverTheQuestionGoesBackToTheQuestion) {
    Run({kEsc, kP});
    // A pause begun with P is ended with F1, so the pause keys are interchangeable, and the resume
    // returns to the state that was covered.
    Run({kF1});
    EXPECT_EQ(form->G.GameState, gsExitToMenu);
    EXPECT_TRUE(cursor->Visible);
    Click("b_exitmm_no");
    RunWhile(gsExitToMenu);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_GT(VisibleScenery(), 0);
    EXPECT_FALSE(cursor->Visible);
}

class QuitToMenuTest : public InGameTest {
  protected:
    QuitToMenuTest() {
        StartGame(1);
        SkipTitle();
    }
};

TEST_F(QuitToMenuTest, EscOpensTheQuestionSlidingInOverTheGame) {
    const int scenery = VisibleScenery();
    fp.mouse.acquired = true;
    Run({kEsc});
    ASSERT_EQ(form->G.GameState, gsExitToMenu);
    TGuiControl& panel = C("scr_exittomm");
    EXPECT_TRUE(panel.Visible);
    EXPECT_EQ(panel.Left, 200);
    EXPECT_EQ(panel.Top, -500);
    EXPECT_TRUE(cursor->Visible);
    EXPECT_FALSE(fp.mouse.acquired) << "the mouse is released for the menu cursor";
    EXPECT_EQ(VisibleScenery(), 0);
    // With the count at zero this holds only if some scenery was visible before, so the zero
    // cannot pass on a bare field.
    EXPECT_LT(VisibleScenery(), scenery);
    for (int i = 0; i < 100; ++i) Run();
    EXPECT_EQ(panel.Top, 200);
    EXPECT_EQ(form->G.GameState, gsExitToMenu);
}

TEST_F(QuitToMenuTest, NoAndEscReturnToTheGameWithTheSceneryAndWithoutTheCursor) {
    const int scenery = VisibleScenery();
    for (bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc);
        // Switched off as a marker: entering the playing state anew would turn it on, so finding
        // it off at the end shows a plain resume.
        form->Timer1.Enabled = false;
        Run({kEsc});
        for (int i = 0; i < 10; ++i) Run();
        // Counted after the Esc that opened the question, which clicks too, so only the answer's
        // click is measured.
        const int clicks = Plays("check");
        if (byEsc)
            Run({kEsc});
        else
            Click("b_exitmm_no");
        EXPECT_EQ(Plays("check"), clicks + 1);
        EXPECT_FALSE(cursor->Visible);
        const int ticks = RunWhile(gsExitToMenu);
        EXPECT_GT(ticks, 1) << "the question waits for its slide-out";
        EXPECT_EQ(form->G.GameState, gsGame);
        EXPECT_EQ(VisibleScenery(), scenery);
        EXPECT_FALSE(C("scr_exittomm").Visible);
        EXPECT_EQ(C("scr_exittomm").Top, 200) << "back at its layout position";
        EXPECT_FALSE(form->Timer1.Enabled) << "the playing state is not entered again";
        EXPECT_TRUE(entered.empty());
    }
}

// The song changes at the click on yes, while the score screen waits for the slide-out; the checks
// on either side of RunWhile hold that order.
TEST_F(QuitToMenuTest, YesPlaysTheMenuSongThenTheFinalScoreOnAnEmptyField) {
    form->SetScore(730);
    Run({kEsc});
    Click("b_exitmm_yes");
    EXPECT_EQ(SongLog(), (std::vector<std::string>{"stopsong Sounds/2.xm", "song Sounds/1.xm"}));
    EXPECT_EQ(Plays("check"), 2) << "Esc in play, then yes";
    RunWhile(gsExitToMenu);
    EXPECT_EQ(form->G.GameState, gsYourScore);
    EXPECT_TRUE(C("scr_yourscoreis").Visible);
    EXPECT_FALSE(C("scr_exittomm").Visible);
    // Removed sprites may still be in the list, so the loop tests their IsDead mark and not the
    // list's length. It exempts the cursor, which the next line requires to be alive.
    for (TSprite* s : E().Sprites) EXPECT_TRUE(s->IsDead || s == cursor) << s->Name;
    EXPECT_FALSE(cursor->IsDead);
    EXPECT_FALSE(form->GameOverShown);
    EXPECT_FALSE(form->VictoryShown);
}

class ChooseDifficultyTest : public InGameTest {
  protected:
    ChooseDifficultyTest() {
        NewGame(*form, 0);
        form->EnterState(gsChooseDifficulty);
    }
};

TEST_F(ChooseDifficultyTest, AChoiceSlidesOutSilentlyThenClicksAndStartsTheBriefing) {
    EXPECT_EQ(form->G.GameState, gsChooseDifficulty);
    EXPECT_TRUE(C("scr_choosedif").Visible);
    EXPECT_EQ(C("scr_choosedif").Top, -500);
    for (int i = 0; i < 30; ++i) Run();
    // The second choice comes one tick after the first, during its slide-out. It replaces
    // difficulty 1 by 2 but must not bring a second briefing or click.
    Click("b_choosedif_medium");
    Run();
    Click("b_choosedif_hard");
    EXPECT_EQ(Plays("check"), 0) << "no click until the slide-out has ended";
    const int ticks = RunWhile(gsChooseDifficulty);
    EXPECT_GT(ticks, 2);
    EXPECT_EQ(entered, std::vector<int>{gsCutScene});
    EXPECT_EQ(form->G.Difficulty, 2) << "the last choice holds";
    EXPECT_EQ(Plays("check"), 1);
    EXPECT_EQ(SongLog(), (std::vector<std::string>{"stopsong Sounds/1.xm", "song Sounds/4.xm"}));
    EXPECT_FALSE(C("scr_choosedif").Visible);
    EXPECT_EQ(C("scr_choosedif").Top, 100);
    EXPECT_EQ(form->G.CurrentLevel, 1);
    EXPECT_EQ(form->GetScore(), 0);
}

TEST_F(ChooseDifficultyTest, EachButtonSetsItsDifficulty) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"b_choosedif_easy", 0}, {"b_choosedif_medium", 1}, {"b_choosedif_hard", 2}};
    for (const auto& [button, difficulty] : cases) {
        SCOPED_TRACE(button);
        // No button sets this value, so even the easy button's 0 has to be written by the choice.
        form->G.Difficulty = 9;
        entered.clear();
        form->EnterState(gsChooseDifficulty);
        Click(button);
        RunWhile(gsChooseDifficulty);
        EXPECT_EQ(form->G.Difficulty, difficulty);
        EXPECT_EQ(entered, std::vector<int>{gsCutScene});
    }
}

TEST_F(ChooseDifficultyTest, BackAndEscLeadToTheMainMenuWithAClick) {
    for (bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc);
        entered.clear();
        form->EnterState(gsChooseDifficulty);
        const int clicks = Plays("check");
        if (byEsc)
            Run({kEsc});
        else
            Click("b_choosedif_back");
        // Checked before RunWhile because going back clicks at once, whereas a chosen difficulty
        // clicks only after its slide-out.
        EXPECT_EQ(Plays("check"), clicks + 1);
        RunWhile(gsChooseDifficulty);
        EXPECT_EQ(entered, std::vector<int>{gsMainMenu});
        EXPECT_FALSE(C("scr_choosedif").Visible);
    }
}

class StageCompleteTest : public InGameTest {
  protected:
    // A won stage of the level with the score S, as the controller enters the screen.
    void Win(int level, std::int32_t score) {
        StartGame(level);
        SkipTitle();
        form->SetScore(score);
        form->StateHandlers[gsStageComplete].Enter();
    }
    // Ticks until the next button shows; Return then, and ticks until the screen is left.
    void Next() {
        // The guard gives up after 5000 ticks, so a button that never shows fails a test instead
        // of hanging it.
        int guard = 0;
        while (!C("b_stagecomplete_next").Visible && guard++ < 5000) Run();
        Run({kReturn});
        RunWhile(gsStageComplete);
    }
};

// 1250 takes 188 label changes: 3 in hundreds up to 300, 85 in tens up to 1150 and 100 in ones.
// Counting from 0, change n falls in the tick that begins with the frame counter at 201 + n, so
// the last comes at 388 and the next button at 389. Hundreds stop with 950 left, tens with 100
// left.
TEST_F(StageCompleteTest, TheScoreCountsUpInHundredsTensAndOnesAfterTwoHundredTicks) {
    Win(2, 1250);
    EXPECT_EQ(form->G.GameState, gsStageComplete);
    EXPECT_EQ(Plays("stagecomplete"), 1);
    TGuiControl& panel = C("scr_stagecomplete");
    EXPECT_FALSE(panel.Visible) << "it slides in hidden";
    std::vector<std::string> shown;
    int shownAt = -1, nextAt = -1;
    for (int tick = 0; tick < 500; ++tick) {
        const std::int32_t counter = form->FrameCounter;
        Run();
        if (panel.Visible && shownAt < 0) shownAt = counter;
        if (C("b_stagecomplete_next").Visible && nextAt < 0) nextAt = counter;
        const std::string& text = Label("sc_score").Text;
        // Only changes are recorded. The 0 shown before the count begins is not one, hence the
        // separate test while the list is empty.
        if (shown.empty() ? text != "0" : text != shown.back()) {
            EXPECT_EQ(counter, 201 + static_cast<int>(shown.size())) << text;
            shown.push_back(text);
        }
    }
    EXPECT_EQ(shownAt, 50);
    ASSERT_EQ(shown.size(), 188u);
    EXPECT_EQ(shown[0], "100");
    EXPECT_EQ(shown[2], "300");
    EXPECT_EQ(shown[3], "310");
    EXPECT_EQ(shown[87], "1150");
    EXPECT_EQ(shown[88], "1151");
    EXPECT_EQ(shown.back(), "1250");
    EXPECT_EQ(nextAt, 201 + 188) << "the tick after the label reached the score";
    EXPECT_EQ(C("scr_stagecomplete").Top, 200);
}

TEST_F(StageCompleteTest, WithNoScoreTheNextButtonAndReturnWorkAtOnce) {
    Win(3, 0);
    // Return comes in the first tick, long before the panel would show, and with nothing to count
    // the button appears in that same tick.
    Run({kReturn});
    EXPECT_TRUE(C("b_stagecomplete_next").Visible);
    EXPECT_FALSE(C("scr_stagecomplete").Visible);
    EXPECT_EQ(Plays("check"), 0) << "no click on next";
    RunWhile(gsStageComplete);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(form->G.CurrentLevel, 4);
}

TEST_F(StageCompleteTest, NextLeadsOnByTheLevelJustWon) {
    struct Case {
        int level;
        TGameState next;
        int nextLevel;
        bool fieldKept;
    };
    // Levels 5, 10 and 15 close an act. After 5 and 10 the cut scene comes with the level number
    // already raised; after 15 the number stays and victory follows. Levels 2 and 14 lead straight
    // into the next level.
    const Case cases[] = {{2, gsGame, 3, true},
                          {5, gsCutScene, 6, false},
                          {10, gsCutScene, 11, false},
                          {14, gsGame, 15, true},
                          {15, gsVictory, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        entered.clear();
        Win(c.level, 40);
        // This pointer is read again after the screen has been left, so the sprite must still
        // exist then, dead or not. The loop therefore calls Dead() only after the last use.
        TSprite* redut = Live("redut").at(0);
        Next();
        EXPECT_EQ(form->G.GameState, c.next);
        EXPECT_EQ(form->G.CurrentLevel, c.nextLevel);
        EXPECT_FALSE(C("scr_stagecomplete").Visible);
        EXPECT_FALSE(C("b_stagecomplete_next").Visible);
        EXPECT_EQ(!redut->IsDead, c.fieldKept) << "the redoubt carries over only within an act";
        if (c.next == gsGame) {
            EXPECT_EQ(GP().InfantryPhase, 2) << "the next level was set up";
            EXPECT_EQ(Live("vostrik").size(), 2u);
            EXPECT_EQ(GP().LevelTitleFrames, 300);
        }
        if (c.next == gsCutScene) {
            EXPECT_EQ(entered, std::vector<int>{gsCutScene});
        }
        if (c.next == gsVictory) {
            EXPECT_TRUE(form->VictoryShown);
            EXPECT_TRUE(C("scr_scene_victory").Visible);
        }
        E().Dead();
    }
}

enum class Window { kNone, kClose, kMinimise };

// A case gives what falls into one tick and two results: the state right after it, and the state
// once pause and question are cleared away. The second shows that an end is put off, not lost.
struct SameTick {
    const char* what;
    std::vector<int> keys;  // released during the tick
    Window window;          // a window event just before it
    bool stageEnds;         // the stage's end falls in the game tick
    bool lastLife;          // the hero's last life is lost in the frame's move pass
    TGameState after;       // the state the tick ends in
    bool questionUp;        // the quit question stands (under the pause, too)
    TGameState then;        // once the question is answered "no" and the pause is over
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SameTick to give failing cases a readable text.
void PrintTo(const SameTick& c, std::ostream* os) {
    *os << c.what;
}

class SameTickTest : public InGameTest, public ::testing::WithParamInterface<SameTick> {
  protected:
    SameTickTest() {
        StartGame(2);
        SkipTitle();
    }
    int State() const { return form->G.GameState; }
};

TEST_P(SameTickTest, EndsInOneStateAndGoesOnFromIt) {
    const SameTick& c = GetParam();
    GP().InfantryPhase = 0;
    B().EnemiesAlive = 0;
    if (c.stageEnds) {
        GP().StageWon = true;
        GP().EndDelay = 1;
    }
    if (c.lastLife) {
        // The death animation at rest on its last frame, one count before it is reported.
        B().Lives = 1;
        TVostrik::KillHero(*form);
        B().HeroBody->AnimPos = kDeadPatterns - 1;
        B().HeroBody->DoAnimate = false;
        B().HeroBody->DeathDelay = 1;
    }
    bool canClose = true;
    // The window event is called straight on the form, so the state has already changed when the
    // tick begins. A close thus holds off even the loss of the last life.
    if (c.window == Window::kClose) form->FormCloseQuery(canClose);
    if (c.window == Window::kMinimise) form->FormMinimize();
    for (int key : c.keys) form->FormKeyUp(key);
    Run();

    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(C("scr_exittomm").Visible, c.questionUp);
    // An end that is held back has made no sound yet. The same count after the resume is 1, so the
    // sound comes exactly once.
    EXPECT_EQ(Plays("stagecomplete"), c.after == gsStageComplete ? 1 : 0);
    EXPECT_EQ(form->GameOverShown, c.after == gsGameOver);

    // Answered "no" and resumed, the game goes on to what the tick held back.
    for (int i = 0; i < 4 && form->G.GameState != c.then; ++i) {
        // The three steps go from the top layer down, so one pass can clear them all. For Esc and
        // P as the stage ends, P lifts the pause, "no" closes the question, and the tick in play
        // brings the stage-complete screen.
        if (form->G.GameState == gsPause) Run({kP});
        if (form->G.GameState == gsExitToMenu) {
            Click("b_exitmm_no");
            RunWhile(gsExitToMenu);
        }
        if (form->G.GameState == gsGame) Run();
    }
    ASSERT_EQ(State(), c.then);
    EXPECT_FALSE(C("scr_exittomm").Visible);
    EXPECT_EQ(Plays("stagecomplete"), c.then == gsStageComplete ? 1 : 0);

    if (c.then == gsStageComplete) {
        // The next level plays, and a pause in it is only a pause.
        while (!C("b_stagecomplete_next").Visible && form->FrameCounter < 2000) Run();
        Run({kReturn});
        RunWhile(gsStageComplete);
        ASSERT_EQ(State(), gsGame);
        EXPECT_EQ(form->G.CurrentLevel, 3);
        EXPECT_EQ(Live("vostrik").size(), 2u);
        Run({kP});
        EXPECT_EQ(State(), gsPause);
        Run({kP});
        EXPECT_EQ(State(), gsGame);
    } else {
        // The game is over: its scene runs to the final score, never back into play.
        for (int i = 0; i < 600 && form->G.GameState == gsGameOver; ++i) {
            // Esc and P are released in each tick of the scene. Should one of them open the
            // question or a pause, the loop would end there and the final score check would fail.
            Run({kEsc, kP});
            EXPECT_NE(State(), gsGame);
        }
        EXPECT_EQ(State(), gsYourScore);
        EXPECT_TRUE(Live("vostrik").empty());
    }
}

// A lost last life outranks the keys and the end of the stage; only a close comes before it. The
// last field is either gsStageComplete or gsGameOver, and the test treats anything but the first
// as a finished game, so another outcome would need its own branch.
const SameTick kSameTick[] = {
    {"the stage ends", {}, Window::kNone, true, false, gsStageComplete, false, gsStageComplete},
    {"Esc as the stage ends",
     {kEsc},
     Window::kNone,
     true,
     false,
     gsExitToMenu,
     true,
     gsStageComplete},
    {"P as the stage ends", {kP}, Window::kNone, true, false, gsPause, false, gsStageComplete},
    {"Esc and P as the stage ends",
     {kEsc, kP},
     Window::kNone,
     true,
     false,
     gsPause,
     true,
     gsStageComplete},
    {"a close as the stage ends",
     {},
     Window::kClose,
     true,
     false,
     gsExitToMenu,
     true,
     gsStageComplete},
    {"a close and Esc as the stage ends",
     {kEsc},
     Window::kClose,
     true,
     false,
     gsExitToMenu,
     true,
     gsStageComplete},
    {"a minimise as the stage ends",
     {},
     Window::kMinimise,
     true,
     false,
     gsPause,
     false,
     gsStageComplete},
    {"the last life lost", {}, Window::kNone, false, true, gsGameOver, false, gsGameOver},
    {"Esc as the last life is lost",
     {kEsc},
     Window::kNone,
     false,
     true,
     gsGameOver,
     false,
     gsGameOver},
    {"F1 as the last life is lost",
     {kF1},
     Window::kNone,
     false,
     true,
     gsGameOver,
     false,
     gsGameOver},
    {"Esc and Pause as the last life is lost",
     {kEsc, kPause},
     Window::kNone,
     false,
     true,
     gsGameOver,
     false,
     gsGameOver},
    {"a close as the last life would be lost",
     {},
     Window::kClose,
     false,
     true,
     gsExitToMenu,
     true,
     gsGameOver},
    {"the stage ends as the last life is lost",
     {},
     Window::kNone,
     true,
     true,
     gsGameOver,
     false,
     gsGameOver},
    {"Esc and P as the stage ends and the last life is lost",
     {kEsc, kP},
     Window::kNone,
     true,
     true,
     gsGameOver,
     false,
     gsGameOver},
};

INSTANTIATE_TEST_SUITE_P(InOneTick, SameTickTest, ::testing::ValuesIn(kSameTick),
                         [](const ::testing::TestParamInfo<SameTick>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique, so texts that differ just in spaces or
                             // punctuation would collide. "P as the stage ends" becomes
                             // "Pasthestageends".
                             std::string name;
                             // std::isalnum is undefined for negative values other than EOF, hence
                             // the cast to unsigned char.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
}  // namespace rz::test
