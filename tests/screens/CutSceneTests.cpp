// The briefing: its phases and their lines, the next and skip buttons, Return, the mouths
// and eyes, and the level it starts.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/CutScene.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallInGameScreens.h"
#include "screens/ScreenFrame.h"
#include "shell/Slides.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

using Lines = std::array<std::string, 6>;

// The fixture runs the briefing on the fake platform but with the game's real layout file. It
// wraps the briefing's Leave and the game's Enter so that tests can count them. Tests enter with
// Begin and move on by ticks, or set FrameCounter by hand and draw a single frame.
class CutSceneTest : public GameTest {
  protected:
    CutSceneTest() {
        // Name, width, height and, where there is more than one, the number of patterns. The sizes
        // matter: ThePicturesOfEachSpeaker derives the speakers' corners from them, such as 600 -
        // 420 for the general.
        fp.images.Add("gszast_general", 300, 420);
        fp.images.Add("gszast_general_rot", 40, 20, 2);
        fp.images.Add("gszast_oblaco_2", 500, 220);
        fp.images.Add("gszast_vostrik", 330, 380);
        fp.images.Add("gszast_vostrik_glaz", 60, 20);
        fp.images.Add("gszast_vostrik_rot", 40, 20, 3);
        fp.images.Add("gszast_oblaco", 480, 220);
        // This must come before the handlers are wrapped below, or there would be no briefing
        // handler to wrap.
        InstallCutScene(*form);
        form->GuiRoot =
            std::make_unique<TGuiBase>(TGuiContext{&fp.canvas, &fp.fonts, &fp.images, &fp.window});
        // GuiRoot owns the tree; GuiBase is a plain pointer to the same object.
        form->GuiBase = form->GuiRoot.get();
        std::string error;
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot
        // stand in a constructor.
        EXPECT_TRUE(LoadLayoutFile(*form->GuiRoot, RZ_GAME_DIR "/Data/gfx.vrk", error)) << error;
        KeepLayoutPlaces(*form);
        form->LoadSongs();
        // Count the level starts and the entries into play.
        TStateHandlers& scene = form->StateHandlers[gsCutScene];
        // The capture takes the old handler before the assignment replaces it. Capturing the form
        // and calling scene.Leave from inside would make the wrapper call itself without end.
        scene.Leave = [this, leave = scene.Leave] {
            ++leaves;
            leave();
        };
        TStateHandlers& game = form->StateHandlers[gsGame];
        // Wrapped in the same way: count first, then run the real entry, which builds the
        // battlefield that Redoubts looks at.
        game.Enter = [this, enter = game.Enter] {
            ++gameEntries;
            enter();
        };
        NewGame(*form, 1);
    }

    void Begin(int level) {
        // The level is set before entering, because the briefing takes its lines and the level it
        // starts from CurrentLevel.
        form->G.CurrentLevel = level;
        form->EnterState(gsCutScene);
    }
    // The keys are delivered as key-ups before the timer call, so the same tick already sees them.
    void Tick(std::initializer_list<int> keys = {}) {
        for (int k : keys) form->FormKeyUp(k);
        form->TimerTimer();
    }
    // Ticks until the counter reaches n (the frame of n drawn).
    void RunTo(std::int32_t n) {
        while (form->FrameCounter < n && form->G.GameState == gsCutScene) Tick();
    }
    // Labels 1 to 3 are the hero's and 4 to 6 the general's, the order that General and Hero below
    // build. The labels change only when a frame is drawn.
    Lines Labels() {
        Lines l;
        for (int i = 0; i < 6; ++i)
            l[static_cast<std::size_t>(i)] =
                ControlAs<TGuiLabel>(*form, "Dl_" + std::to_string(i + 1)).Text;
        return l;
    }
    TGuiControl& C(const std::string& name) { return Control(*form, name); }
    // A click on a button, as the GUI pack raises it.
    void Click(const std::string& name) { form->ButtonHandlers.at(name)(); }
    TGuiButton& Button(const char* name) { return ControlAs<TGuiButton>(*form, name); }
    // Dead sprites can still be in the list, so they are passed over. One live redoubt is the sign
    // that a level start built the field once; two would mean it ran twice.
    int Redoubts() {
        int n = 0;
        for (TSprite* s : E().Sprites)
            if (!s->IsDead && s->Name == "redut") ++n;
        return n;
    }
    // Image, pattern and top-left corner of every picture of one DrawCutScene.
    struct Drawn {
        std::string image;
        int pattern;
        float x, y;
        // The floats are compared exactly, which works because the expected corners are whole
        // numbers.
        bool operator==(const Drawn&) const = default;
    };
    // Draws one frame and keeps the briefing's own pictures in drawing order. Drawing also steps
    // the mouths and eyes, so a call at a counter where a step is due changes what the next call
    // returns.
    std::vector<Drawn> Pictures() {
        fp.canvas.calls.clear();
        DrawCutScene(*form);
        std::vector<Drawn> out;
        for (const CanvasCall& c : fp.canvas.calls)
            if (c.image.rfind("gszast_", 0) == 0) {
                EXPECT_EQ(c.effect, fxBlend) << c.image;
                out.push_back({c.image, c.pattern, c.quad.p[0].x, c.quad.p[0].y});
            }
        return out;
    }
    // Gives -1 if the picture is not drawn in this frame. It draws a frame itself, with the same
    // stepping as Pictures.
    int PatternOf(const char* image) {
        for (const Drawn& d : Pictures())
            if (d.image == image) return d.pattern;
        return -1;
    }

    int leaves = 0, gameEntries = 0;
};

// The general speaks through the last three labels and the hero's stay empty. The texts are turned
// into code page 1251, as the labels hold them.
Lines General(const char* a, const char* b, const char* c = "") {
    return {"", "", "", cp1251(a), cp1251(b), cp1251(c)};
}
// The mirror of General: the first three labels filled, the general's three empty.
Lines Hero(const char* a, const char* b, const char* c = "") {
    return {cp1251(a), cp1251(b), cp1251(c), "", "", ""};
}

TEST_F(CutSceneTest, WithoutInputThePhasesFollowTheCounterAndTheLevelStartsAt20000) {
    Begin(1);
    EXPECT_EQ(form->G.GameState, gsCutScene);
    EXPECT_TRUE(C("scr_scene_zastavka").Visible);
    EXPECT_TRUE(C("b_zastavka_next").Visible);
    EXPECT_EQ(Button("b_zastavka_skip").Caption, cp1251("Пропустить"));
    EXPECT_EQ(Button("b_zastavka_skip").Left, 400);
    struct Step {
        std::int32_t counter;
        Lines lines;
    };
    // A phase lasts 5000 ticks and its last tick still belongs to it: 5000 shows the first lines,
    // 5001 the second. The counters must rise from row to row, since RunTo only goes forward.
    const std::vector<Step> steps = {
        {1, General("Солдат! Доложите о ", "ситуации на поле боя!")},
        {5000, General("Солдат! Доложите о ", "ситуации на поле боя!")},
        {5001,
         Hero("Наши войска высадились на", "побережье и заняли позиции", "недалеко от врага.")},
        {10001,
         General("Установите заградительные", "редуты и окопайтесь на", "занятой территории.")},
        {15001, Hero("Есть, генерал! Мы ожидаем", "контратаки немцев!")},
    };
    for (const Step& s : steps) {
        RunTo(s.counter);
        EXPECT_EQ(Labels(), s.lines) << "counter " << s.counter;
    }
    EXPECT_TRUE(C("b_zastavka_next").Visible) << "still there in the first tick of phase 3";
    // The buttons follow the lines one tick later: at 15001 the last lines are up with the old
    // buttons, at 15002 next is gone and skip has its new caption and place.
    RunTo(15002);
    EXPECT_FALSE(C("b_zastavka_next").Visible);
    EXPECT_EQ(Button("b_zastavka_skip").Caption, cp1251("Играть"));
    EXPECT_EQ(Button("b_zastavka_skip").Left, 584);
    RunTo(19999);
    EXPECT_EQ(form->G.GameState, gsCutScene);
    EXPECT_EQ(gameEntries, 0);
    Tick();
    // The tick that brings the counter to 20000 is also the one that leaves the briefing, so 19999
    // is the last value with the scene still on.
    EXPECT_EQ(form->FrameCounter, 20000);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(gameEntries, 1);
    EXPECT_FALSE(C("scr_scene_zastavka").Visible);
}

TEST_F(CutSceneTest, TheNextButtonJumpsToTheFollowingPhase) {
    Begin(1);
    Tick();
    // Drops the sounds made on entering, so that only the clicks are counted below.
    fp.audio.log.clear();
    Click("b_zastavka_next");
    EXPECT_EQ(form->FrameCounter, 5001);
    EXPECT_EQ(Labels()[0], "") << "the new phase shows from the next frame";
    Tick();
    EXPECT_EQ(Labels()[0], cp1251("Наши войска высадились на"));
    Click("b_zastavka_next");
    EXPECT_EQ(form->FrameCounter, 10001);
    Click("b_zastavka_next");
    // The click before left the counter at 10001 and no tick has run since, so the jump goes by
    // the counter alone. This one lands on 15002 and not 15001, which lets the next tick hide the
    // button.
    EXPECT_EQ(form->FrameCounter, 15002);
    EXPECT_TRUE(C("b_zastavka_next").Visible);
    Tick();
    EXPECT_FALSE(C("b_zastavka_next").Visible);
    EXPECT_EQ(Button("b_zastavka_skip").Caption, cp1251("Играть"));
    int clicks = 0;
    for (const std::string& e : fp.audio.log)
        if (e.find("play") == 0) ++clicks;
    EXPECT_EQ(clicks, 3);
}

// At 15001 the button is still visible although no phase follows. A click then makes its sound but
// leaves the counter alone, and the next tick hides the button as usual.
TEST_F(CutSceneTest, NextInTheFirstTickOfTheLastPhaseOnlyClicks) {
    Begin(1);
    RunTo(15001);
    fp.audio.log.clear();
    Click("b_zastavka_next");
    EXPECT_EQ(form->FrameCounter, 15001);
    EXPECT_FALSE(fp.audio.log.empty());
    Tick();
    EXPECT_EQ(form->FrameCounter, 15002);
    EXPECT_FALSE(C("b_zastavka_next").Visible);
}

TEST_F(CutSceneTest, ReturnOnTheLastTickStartsTheLevelOnce) {
    Begin(1);
    RunTo(19999);
    // Two reasons to leave meet in this tick: Return is pressed and the counter reaches 20000. The
    // counts of one show that only one of them starts the level.
    Tick({13});
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(gameEntries, 1);
    EXPECT_EQ(Redoubts(), 1);
}

TEST_F(CutSceneTest, SkipStartsTheLevelOfTheBriefing) {
    for (int level : {1, 6, 11}) {
        SCOPED_TRACE(level);
        // One form serves all three rounds. Without clearing the field and the counts, the redoubt
        // and the entries of the round before would be counted again.
        GP().ClearAllSprites();
        E().Dead();
        leaves = gameEntries = 0;
        Begin(level);
        Tick();
        // Cleared after the first tick, so the log holds only what the skip causes.
        fp.audio.log.clear();
        Click("b_zastavka_skip");
        EXPECT_EQ(form->G.GameState, gsGame);
        EXPECT_EQ(form->G.CurrentLevel, level);
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(gameEntries, 1);
        EXPECT_EQ(Redoubts(), 1) << "the battlefield is built once";
        // Levels 1, 6 and 11 have different backgrounds, which proves that the briefing's level
        // was built and not always the first.
        EXPECT_EQ(Level().BackgroundImage, level == 1 ? "fon_1" : level == 6 ? "fon_2" : "fon_3");
        // Only the song entries are kept, because the button's click is in the log too. Their
        // order matters: the old song stops before the new one starts.
        std::vector<std::string> songs;
        for (const std::string& e : fp.audio.log)
            if (e.rfind("song ", 0) == 0 || e.rfind("stopsong ", 0) == 0) songs.push_back(e);
        EXPECT_EQ(songs, (std::vector<std::string>{"stopsong Sounds/4.xm", "song Sounds/2.xm"}));
        EXPECT_FALSE(C("scr_scene_zastavka").Visible);
    }
}

TEST_F(CutSceneTest, ReturnSkipsAndEnteringAgainStartsAfresh) {
    Begin(6);
    // Far enough into the last phase for the caption and place of the skip button to have changed,
    // so the checks at the end see them put back.
    RunTo(16000);
    Tick({13});
    EXPECT_EQ(form->G.GameState, gsGame);
    // Values other than the starting ones, so the zeros after the second Begin can only come from
    // the entry.
    form->G.HeroMouthFrame = 2;
    form->G.HeroEyeShift = 5;
    form->G.GeneralMouthFrame = 1;
    Begin(11);
    EXPECT_EQ(form->FrameCounter, 0);
    EXPECT_EQ(form->G.HeroMouthFrame, 0);
    EXPECT_EQ(form->G.HeroEyeShift, 0);
    EXPECT_EQ(form->G.GeneralMouthFrame, 0);
    EXPECT_TRUE(form->G.HeroMouthOpening);
    EXPECT_TRUE(C("b_zastavka_next").Visible);
    EXPECT_EQ(Button("b_zastavka_skip").Caption, cp1251("Пропустить"));
    EXPECT_EQ(Button("b_zastavka_skip").Left, 400);
}

TEST_F(CutSceneTest, LinesOfTheLaterBriefings) {
    struct Row {
        int level;
        std::int32_t counter;
        Lines lines;
    };
    // Counter 0 already belongs to the first phase and 20000 still to the last. The final row also
    // leaves the text that the loop below expects to find unchanged.
    const std::vector<Row> rows = {
        {6, 0,
         Hero("Мы удержали позиции на берегу", "и продвинулись вглубь", "вражеской территории.")},
        {6, 20000, General("Будьте готовы к атаке", "немцев.")},
        {11, 12000,
         General("В этом городе располагаются", "большие силы неприятеля!",
                 "Они будут биться до последнего!")},
        {11, 15001, General("Враг окружен со всех сторон!", "Мы атакуем их на рассвете!")},
    };
    Begin(6);
    for (const Row& r : rows) {
        form->G.CurrentLevel = r.level;
        // Setting the counter and drawing directly saves thousands of ticks and keeps the timer
        // from ending the briefing at 20000.
        form->FrameCounter = r.counter;
        DrawCutScene(*form);
        EXPECT_EQ(Labels(), r.lines) << r.level << " at " << r.counter;
    }
    // Past the last phase, or on a level without a briefing, the labels are left alone.
    for (auto [level, counter] : {std::pair{11, 20001}, std::pair{2, 100}}) {
        form->G.CurrentLevel = level;
        form->FrameCounter = counter;
        // Pictures draws the frame, so this line is also what would overwrite the labels checked
        // next.
        EXPECT_TRUE(Pictures().empty());
        EXPECT_EQ(Labels()[3], cp1251("Враг окружен со всех сторон!"));
    }
}

TEST_F(CutSceneTest, ThePicturesOfEachSpeaker) {
    Begin(1);
    // Neither 7 nor 5007 is a multiple of 30 or 50, so no mouth or eye step falls on these frames.
    form->FrameCounter = 7;
    EXPECT_EQ(Pictures(), (std::vector<Drawn>{{"gszast_general", 0, 0, 600 - 420},
                                              {"gszast_general_rot", 0, 191, 300},
                                              {"gszast_oblaco_2", 0, 300, 0}}));
    form->FrameCounter = 5007;
    // The hero stands in the lower right corner of the 800 by 600 picture: 800 - 330 = 470 and 600
    // - 380 = 220. The lists are compared in order, so eyes and mouth must be drawn over the body
    // and the bubble last.
    EXPECT_EQ(Pictures(), (std::vector<Drawn>{{"gszast_vostrik", 0, 800 - 330, 600 - 380},
                                              {"gszast_vostrik_glaz", 0, 492, 288},
                                              {"gszast_vostrik_rot", 0, 506, 362},
                                              {"gszast_oblaco", 0, 0, 0}}));
    // The backgrounds and scenery lie under the speaker.
    fp.canvas.calls.clear();
    DrawCutScene(*form);
    // front() on an empty list is undefined, so the test must stop here if nothing was drawn.
    ASSERT_FALSE(fp.canvas.calls.empty());
    EXPECT_EQ(fp.canvas.calls.front().image, "fon_1");
}

TEST_F(CutSceneTest, MouthsAndEyesMoveAfterTheFrameThatStepsThem) {
    Begin(1);
    // The general's mouth flips every 50 ticks.
    std::vector<int> general;
    // Entry i belongs to counter 49 + i, so general[1] is the frame of 50 and general[51] that of
    // 100.
    for (std::int32_t n = 49; n <= 101; ++n) {
        form->FrameCounter = n;
        general.push_back(PatternOf("gszast_general_rot"));
    }
    EXPECT_EQ(general[0], 0);
    EXPECT_EQ(general[1], 0) << "drawn at 50, then stepped";
    EXPECT_EQ(general[2], 1);
    EXPECT_EQ(general[51], 1) << "at 100";
    EXPECT_EQ(general[52], 0);

    // The hero's mouth runs 0, 1, 2, 1, 0, 1, 2, one step every 30 ticks.
    std::vector<int> steps;
    // The loop passes 5050, 5100 and 5150, where the eyes draw a random number. The fallback of 1
    // answers those draws and leaves the eyes lowered, where the eye check below starts.
    fp.random.SetFallback(1);
    for (std::int32_t n = 5001; n <= 5190; ++n) {
        form->FrameCounter = n;
        const int p = PatternOf("gszast_vostrik_rot");
        // Only changes are recorded. Steps fall on 5010, 5040 and so on to 5190; the last would
        // show only at 5191, after the loop, which leaves seven entries.
        if (steps.empty() || steps.back() != p) steps.push_back(p);
        if (n == 5010) {
            EXPECT_EQ(p, 0) << "drawn before its step";
        }
        if (n == 5011) {
            EXPECT_EQ(p, 1);
        }
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));

    // Every 50 ticks Random(2) picks the eyes: 0 raises them by 5 pixels, 1 lowers them.
    const auto eyesY = [this] {
        for (const Drawn& d : Pictures())
            if (d.image == "gszast_vostrik_glaz") return d.y;
        return -1.0f;
    };
    fp.random.Push(0, 2);
    form->FrameCounter = 5050;
    // The frame of 5050 is drawn before the eyes are picked, so it still shows 288; the raise to
    // 288 - 5 = 283 appears at 5051.
    EXPECT_EQ(eyesY(), 288);
    form->FrameCounter = 5051;
    EXPECT_EQ(eyesY(), 283);
    fp.random.Push(1, 2);
    form->FrameCounter = 5100;
    EXPECT_EQ(eyesY(), 283);
    form->FrameCounter = 5101;
    EXPECT_EQ(eyesY(), 288);
}

// The roads into the briefing: the difficulty choice and the stage-complete screen.
class BriefingRoadTest : public CutSceneTest {
  protected:
    // The base constructor has already installed the briefing and loaded the layout; this adds the
    // screens that lead to it.
    BriefingRoadTest() { InstallInGameScreens(*form); }
    // The limit of 1000 ticks makes a road that never arrives fail instead of hang. The ASSERT
    // returns only from this helper, and the calling test goes on.
    void RunUntilBriefing() {
        for (int i = 0; i < 1000 && form->G.GameState != gsCutScene; ++i) Tick();
        ASSERT_EQ(form->G.GameState, gsCutScene);
    }
};

TEST_F(BriefingRoadTest, ADifficultyChoiceBriefsThenStartsLevelOne) {
    form->EnterState(gsChooseDifficulty);
    for (int i = 0; i < 200; ++i) Tick();
    Click("b_choosedif_hard");
    RunUntilBriefing();
    EXPECT_EQ(form->G.CurrentLevel, 1);
    EXPECT_EQ(form->G.Difficulty, 2);
    // The labels are written by drawing, so one frame has to pass before they can be read.
    Tick();
    EXPECT_EQ(Labels()[3], cp1251("Солдат! Доложите о "));
    Click("b_zastavka_skip");
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(Redoubts(), 1);
    EXPECT_EQ(Level().BackgroundImage, "fon_1");
}

TEST_F(BriefingRoadTest, TheFifthStageLeadsToTheBriefingOfLevelSix) {
    StartGame(5);
    SkipTitle();
    form->EnterState(gsStageComplete);
    Click("b_stagecomplete_next");
    RunUntilBriefing();
    EXPECT_EQ(form->G.CurrentLevel, 6);
    // The field of level 5 must be gone while the briefing runs, or the single redoubt expected
    // after it would be joined by an old one.
    EXPECT_EQ(Redoubts(), 0) << "the old battlefield is cleared";
    RunTo(20000);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_EQ(Redoubts(), 1);
    EXPECT_EQ(Level().BackgroundImage, "fon_2");
}

}  // namespace
}  // namespace rz::test
