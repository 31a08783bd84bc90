/*
 * Runs the form's frame and its device start-up on fakes and compares what happened, in order,
 * with lists written out by hand. For the frame tests, the canvas, the gui, the font, two kinds of
 * sprite and the render hooks append lines to one shared log, so a frame becomes a list of words
 * that shows which layer is drawn over which. The game state, the two end flags, the cursor and
 * the tick counter choose the list. The start-up tests make one archive or the device fail and
 * check how far loading got and what the player is told.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

using Log = std::vector<std::string>;

// With %g a float is cut to six significant digits and loses its trailing zeros, so 0.001f becomes
// "0.001" and 1.0f becomes "1". The expected lists can therefore be written as plain text.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// One sprite that reports the engine's draw, move and collision passes.
class TRecorder : public TSprite {
  public:
    // The recorder needs a collision radius and a partner to hit. RenderTest adds a plain sprite
    // with the same radius, and as that one logs nothing, one hit leaves one "collide" line.
    TRecorder(TSpriteEngine* engine, Log* log) : TSprite(engine), log_(log) {
        CanCollision = true;
        CollideRadius = 10;
    }
    void DoDraw() override { log_->push_back("draw"); }
    void DoMove(float delta) override { log_->push_back("move " + Num(delta)); }
    void OnCollision(TSprite*) override { log_->push_back("collide"); }

  private:
    Log* log_;
};

// A sprite flagged dead; the engine's dead pass frees it.
class TDoomed : public TSprite {
  public:
    // The sprite is flagged while it is being built and lives on until the next dead pass, whose
    // delete writes "dead" from the destructor. The log must therefore outlive the engine.
    TDoomed(TSpriteEngine* engine, Log* log) : TSprite(engine), log_(log) { Dead(); }
    ~TDoomed() override { log_->push_back("dead"); }

  private:
    Log* log_;
};

// Logs each textured draw by image name and effect number, then still passes it to the fake
// canvas, so whatever the fake does with a draw goes on as before.
class LoggingCanvas : public FakeCanvas {
  public:
    explicit LoggingCanvas(Log* log) : log_(log) {}
    void TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                bool mirror, bool flip, std::uint32_t effect) override {
        log_->push_back("picture " + image.name + " " + std::to_string(effect));
        FakeCanvas::TexMap(image, pattern, dst, colors, mirror, flip, effect);
    }

  private:
    Log* log_;
};

// Update and Draw leave different lines, because the form calls them from different places: Draw
// belongs to the frame, while Update is looked for after RenderFrame.
class LoggingGui : public IGuiBase {
  public:
    explicit LoggingGui(Log* log) : log_(log) {}
    void Update() override { log_->push_back("gui update"); }
    void Draw() override { log_->push_back("gui"); }

  private:
    Log* log_;
};

class LoggingFont : public IFont {
  public:
    explicit LoggingFont(Log* log) : log_(log) {}
    const std::string& Name() const override { return name_; }
    float Scale() const override { return 1; }
    void SetScale(float) override {}
    float TextWidth(std::string_view text) const override {
        // A width with a half in it lets a test see whether centred text is rounded: five
        // characters are 52.5 wide.
        return 10.5f * static_cast<float>(text.size());
    }
    float TextHeight(std::string_view) const override { return 20; }
    void TextOut(std::string_view text, float x, float y, Color color) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %g %g %08X", static_cast<double>(x),
                      static_cast<double>(y), color);
        // Text, position and colour go into one line, such as "text abc 10 20 FF000000", so a
        // wrong place or colour fails the same comparison as a wrong order.
        log_->push_back("text " + std::string(text) + buf);
    }

  private:
    std::string name_ = "PauseText";
    Log* log_;
};

class LoggingFonts : public FakeFontList {
  public:
    explicit LoggingFonts(Log* log) : font_(log) {}
    // The name is matched without regard to ASCII case and any other name gives null, so the pause
    // text appears in the log only if the form asks for this font.
    IFont* Find(std::string_view name) override {
        return SameTextAscii(name, "pausetext") ? &font_ : nullptr;
    }

  private:
    LoggingFont font_;
};

// Members are destroyed from the last to the first, so the form goes before the log, the canvas,
// the fonts and the gui it points to. Keep it declared last: sprites still waiting for a dead pass
// may write to the log when they are deleted. The leading :: is needed because rz has a testing
// namespace of its own.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest() : canvas(&log), fonts(&log), gui(&log) {
        // The logging canvas and fonts are put into the platform before the form is built from it,
        // so it does not matter how early the form reads them.
        fake.platform.canvas = &canvas;
        fake.platform.fonts = &fonts;
        fake.images.Add("back", 800, 600);
        fake.images.Add("scr_scene_game_over", 800, 600);
        fake.images.Add("scr_scene_victory", 800, 600);
        form = std::make_unique<TForm1>(fake.platform);
        form->GuiBase = &gui;
        form->SpriteEngine = std::make_unique<TSpriteEngine>();
        form->SpriteEngine->Images = &fake.images;
        form->SpriteEngine->SetCanvas(&canvas);
        new TRecorder(form->SpriteEngine.get(), &log);
        auto* partner = new TSprite(form->SpriteEngine.get());
        partner->CanCollision = true;
        partner->CollideRadius = 10;

        // Each hook writes one fixed word, and the two that take a time step add it. A hook called
        // twice, or in a state that should not use it, shows up as an extra line.
        TForm1::RenderHooks& r = form->Render;
        r.ParticleUpdate = [this](float d) { log.push_back("particles " + Num(d)); };
        r.ParticleDrawFiltered = [this] { log.push_back("filtered"); };
        r.ParticleDrawAll = [this] { log.push_back("all"); };
        r.DrawHud = [this] { log.push_back("hud"); };
        r.DrawLevelBackground = [this] { log.push_back("levelbg"); };
        r.DrawBackgroundLayers = [this] { log.push_back("layers"); };
        r.DrawScenery = [this] { log.push_back("scenery"); };
        r.DrawCutScene = [this] { log.push_back("cutscene"); };
        r.ShareScreenHover = [this] { log.push_back("hover"); };
        r.ShareScreenDraw = [this] { log.push_back("share"); };
        r.CursorMove = [this](float d) { log.push_back("cursor move " + Num(d)); };
        r.CursorDraw = [this] { log.push_back("cursor draw"); };
        // The hook reads the member when it is called, so a test can switch the cursor between
        // frames without setting the hook again.
        r.CursorVisible = [this] { return cursorVisible; };
    }
    // One frame from a fresh engine state: a sprite waits for the dead pass.
    Log Frame() {
        form->SpriteEngine->Dead();  // what a frame without a dead pass left behind
        // Every frame gets a new doomed sprite, so a "dead" line proves that this frame ran the
        // dead pass. The share screen runs none, and its sprite is still there when the next frame
        // is prepared.
        new TDoomed(form->SpriteEngine.get(), &log);
        // Clearing has to come after the flush above, which may itself have written a "dead" line
        // that does not belong to this frame.
        log.clear();
        form->DeviceRender();
        return log;
    }

    testing::TempGameDir dir;
    Log log;
    FakePlatform fake;
    LoggingCanvas canvas;
    LoggingFonts fonts;
    LoggingGui gui;
    bool cursorVisible = true;
    std::unique_ptr<TForm1> form;
};

// Goes through the states that have a drawing order of their own, then through those that share
// the plain menu order.
TEST_F(RenderTest, EveryStateDrawsInItsOrder) {
    // The same three passes come with two step sizes: a whole step of 1, or the frame's own delta,
    // which is 0.001 on a first frame.
    const Log passes1 = {"dead", "draw", "move 1"};
    const Log passesDelta = {"dead", "draw", "move 0.001"};
    // Joins partial lists into one, so that a block shared by many states, such as the sprite
    // passes, is written once.
    const auto cat = [](std::initializer_list<Log> parts) {
        Log out;
        for (const Log& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The text is centred across the 800 pixels of the screen: five characters of 10.5 are 52.5
    // wide, and (800 - 52.5) / 2 = 373.75. The position is not rounded to whole pixels.
    const std::string pause = "text " + cp1251("Пауза") + " 373.75 280 FF1721FC";
    // The end pictures replace the whole field: no layers, no sprite passes and no scenery, but
    // the cursor is moved as well as drawn.
    const Log endGameOver = {"picture scr_scene_game_over 1", "gui", "cursor move 0.001",
                             "particles 0.01", "cursor draw"};
    const Log endVictory = {"picture scr_scene_victory 1", "gui", "cursor move 0.001",
                            "particles 0.01", "cursor draw"};
    // The three score states draw this while neither end flag is set; the sprites move by a whole
    // step and no particle draw hook is called.
    const Log scoreOverField =
        cat({{"layers"}, passes1, {"scenery", "gui", "particles 0.01", "cursor draw"}});
    const Log plainMenu = cat({passesDelta, {"gui", "particles 0.01", "filtered", "cursor draw"}});

    struct Case {
        int state;
        bool gameOver, victory, cursor;
        Log expected;
    };
    // The rows differ in ways that are easy to lose. With both flags set, the two end sequences
    // run one after the other. The main menu is the one state here that checks collisions, and it
    // does so before the dead pass; it also draws all particles where others draw the filtered
    // ones. Stage complete appears twice to show that a hidden cursor is not drawn, while play and
    // game over leave the cursor out although it is visible.
    const std::vector<Case> cases = {
        {gsGame, false, false, true, cat({passes1, {"particles 0.01", "filtered", "hud"}})},
        {gsPause, false, false, true,
         cat({passes1,
              {"cursor move 0.001", "gui", "particles 0.01", pause, "hud", "cursor draw"}})},
        {gsExitToMenu, false, false, true,
         cat({{"layers"},
              passes1,
              {"cursor move 0.001", "scenery", "hud", "gui", "particles 0.01", "cursor draw"}})},
        {gsStageComplete, false, false, true,
         cat({{"levelbg"}, passes1, {"hud", "gui", "particles 0.01", "filtered", "cursor draw"}})},
        {gsStageComplete, false, false, false,
         cat({{"levelbg"}, passes1, {"hud", "gui", "particles 0.01", "filtered"}})},
        {gsGameOver, false, false, true,
         cat({passesDelta,
              {"picture scr_scene_game_over 1", "gui", "particles 0.01", "filtered"}})},
        {gsYourScore, false, false, true, scoreOverField},
        {gsSendScore, false, false, true, scoreOverField},
        {gsCountry, false, false, true, scoreOverField},
        {gsYourScore, true, false, true, endGameOver},
        {gsSendScore, false, true, true, endVictory},
        {gsCountry, true, true, true, cat({endGameOver, endVictory})},
        {gsCutScene, false, false, true,
         cat({passes1, {"particles 0.01", "cutscene", "gui", "cursor draw"}})},
        {gsShareScreen,
         false,
         false,
         true,
         {"move 0.001", "particles 0.01", "hover", "share", "cursor draw"}},
        {gsMainMenu, false, false, true,
         cat({{"picture back 1284", "collide"},
              passesDelta,
              {"gui", "particles 0.01", "all", "cursor draw"}})},
        {gsHighScore, false, false, true,
         cat({{"picture back 1"},
              passesDelta,
              {"gui", "particles 0.01", "filtered", "cursor draw"}})},
        {gsHelp, false, false, true,
         cat({{"gui"}, passes1, {"particles 0.01", "filtered", "cursor draw"}})},
    };
    for (const Case& c : cases) {
        form->G.GameState = static_cast<TGameState>(c.state);
        form->GameOverShown = c.gameOver;
        form->VictoryShown = c.victory;
        cursorVisible = c.cursor;
        form->LastRenderTick = 0;  // the first frame: FrameDelta 0.001
        EXPECT_EQ(Frame(), c.expected)
            << "state " << c.state << " gameOver " << c.gameOver << " victory " << c.victory;
    }
    // These states fall through to the plain menu order, and so do the bare numbers. The end flags
    // and the cursor are not set here: they keep what the last row above left, which is no end
    // picture and a visible cursor, so a new last row must end the same way.
    for (int state : std::initializer_list<int>{gsNameEntry,
                                                gsIntro,
                                                gsOptions,
                                                gsClearScores,
                                                gsExitGame,
                                                gsChooseDifficulty,
                                                gsCreatePlayer,
                                                gsChangePlayer,
                                                gsDeletePlayer,
                                                gsSoundOptions,
                                                gsGraphicsOptions,
                                                gsControlsOptions,
                                                gsVictory,
                                                2,
                                                5,
                                                11,
                                                16,
                                                21,
                                                24,
                                                28,
                                                29}) {
        form->G.GameState = static_cast<TGameState>(state);
        form->LastRenderTick = 0;
        EXPECT_EQ(Frame(), plainMenu) << "state " << state;
    }
}

// The delta is 0 when the counter has not moved and 0.001 when it has, however far it moved.
TEST_F(RenderTest, FrameDeltaFollowsTheTickCounter) {
    form->G.GameState = gsOptions;
    struct Step {
        std::uint32_t ticks;
        float delta;
    };
    // The steps run on one form and each is measured from the one before, so their order matters.
    // From 0xFFFFFFF0 to 5 the unsigned difference is 21, a normal step forward and not a huge or
    // negative one.
    const Step steps[] = {
        {1000, 0.001f},  // first frame
        {1000, 0.0f},    // same millisecond: menus stand still
        {1001, 0.001f},  // one millisecond on
        {1500, 0.001f},  // never more than a millisecond's worth
        {0xFFFFFFF0u, 0.001f},
        {5, 0.001f},  // the counter wrapped
        {5, 0.0f},
    };
    for (const Step& s : steps) {
        fake.clock.ticks = s.ticks;
        const Log frame = Frame();
        EXPECT_EQ(form->FrameDelta, s.delta) << s.ticks;
        EXPECT_EQ(form->LastRenderTick, s.ticks);
        // Index 2 is the move line, since this state's frame starts with "dead", "draw", "move".
        EXPECT_EQ(frame[2], "move " + Num(s.delta)) << s.ticks;
    }
    // Play moves by a whole step even when no millisecond passed.
    form->G.GameState = gsGame;
    // The clock still stands at 5, as in the last step, so the delta is 0 while the sprites move
    // by 1.
    EXPECT_EQ(Frame()[2], "move 1");
    EXPECT_EQ(form->FrameDelta, 0.0f);
}

// RenderFrame is the outer call: the device is asked to render once and to flip once, in that
// order, whatever the state.
TEST_F(RenderTest, RenderFrameUpdatesTheGuiOutsideIntroAndPlay) {
    for (int state : std::initializer_list<int>{gsIntro, gsGame, gsMainMenu, gsPause}) {
        form->G.GameState = static_cast<TGameState>(state);
        fake.device.log.clear();
        fake.device.clearColors.clear();
        log.clear();
        // Two different colours are used so that a clear colour fixed inside RenderFrame would
        // fail.
        form->RenderFrame(state == gsMainMenu ? 0xFFFFFF : 0);
        EXPECT_EQ(fake.device.log, (std::vector<std::string>{"Render", "Flip"}));
        EXPECT_EQ(fake.device.clearColors,
                  (std::vector<Color>{state == gsMainMenu ? 0xFFFFFFu : 0u}));
        // This looks for the update anywhere in the log, so the test says whether the gui was
        // updated but not when.
        const bool updated = std::find(log.begin(), log.end(), "gui update") != log.end();
        EXPECT_EQ(updated, state != gsIntro && state != gsGame) << state;
    }
}

TEST_F(RenderTest, ExitScreenCountdownRunsOnlyOnTheExitScreen) {
    int countdown = 2;
    // Both hooks refer to a local variable, so the timer may be run only inside this test body.
    form->Render.ShareScreenCountdown = [&] { return countdown; };
    form->Render.ShareScreenCountdownTick = [&] { --countdown; };
    form->G.GameState = gsMainMenu;
    form->Timer1Timer();
    EXPECT_EQ(countdown, 2);
    form->G.GameState = gsShareScreen;
    // Five timer calls meet a countdown of 2: two of them tick it down, and at 0 the other three
    // must leave it alone instead of taking it to -3.
    for (int i = 0; i < 5; ++i) form->Timer1Timer();
    EXPECT_EQ(countdown, 0);
}

// Gives these tests a suite name. The form is already built on empty archives, but nothing is
// started until a test calls Create, which leaves room to break something first.
class DeviceInitTest : public testing::FormTest {};

// The expected order is images then fonts of the first archive, the same for the second, then the
// fonts of the update archive.
TEST_F(DeviceInitTest, StopsAtTheFirstFailingLoad) {
    using Names = std::vector<std::string>;
    const std::string a = "Data/data.vrk", b = "Data/gdata.vrk", c = "Data/data1.vrk";
    struct Case {
        const char* what;
        std::string failImages, failFonts;
        bool removeB, damageA;
        Names images, fonts;
        bool ok;
    };
    // The lists hold the names the loaders were asked for, including the one that failed. A file
    // that is missing or damaged never gets as far as a loader: without the second archive both
    // lists end at the first, and with a damaged first archive both are empty.
    const std::vector<Case> cases = {
        {"all load", "", "", false, false, {a, b}, {a, b, c}, true},
        {"images of the first", a, "", false, false, {a}, {}, false},
        {"fonts of the first", "", a, false, false, {a}, {a}, false},
        {"images of the second", b, "", false, false, {a, b}, {a}, false},
        {"fonts of the second", "", b, false, false, {a, b}, {a, b}, false},
        {"fonts of the update archive", "", c, false, false, {a, b}, {a, b, c}, false},
        {"second archive missing", "", "", true, false, {a}, {a}, false},
        {"first archive damaged", "", "", false, true, {}, {}, false},
    };
    for (const Case& k : cases) {
        // Each case needs a directory of its own, or the update archive made by an earlier case
        // would still be found. Leaving the scope returns to the fixture's directory.
        testing::TempGameDir caseDir;
        testing::WriteEmptyArchives();
        if (k.removeB) std::filesystem::remove(b);
        if (k.damageA) testing::WriteFile(a, "RZVK garbage");
        FakePlatform f;
        f.images.failArchive = k.failImages;
        f.fonts.failArchive = k.failFonts;
        TForm1 form2(f.platform);
        // Starts as the opposite of what is expected, so the check below fails if DeviceInitialize
        // leaves the flag untouched.
        bool success = !k.ok;
        form2.DeviceInitialize(success);
        EXPECT_EQ(success, k.ok) << k.what;
        EXPECT_EQ(f.frameTimer.Enabled, k.ok) << k.what;
        EXPECT_EQ(f.images.loadedArchives, k.images) << k.what;
        EXPECT_EQ(f.fonts.loadedArchives, k.fonts) << k.what;
        EXPECT_EQ(form2.DeviceError.empty(), k.ok) << k.what;
        // The update archive is made only when the start gets that far.
        EXPECT_EQ(std::filesystem::exists(c), k.fonts.size() == 3) << k.what;
    }
}

// The archive is removed after the fixture wrote it and before the form starts, so the failure
// comes from the load and ends in one message box.
TEST_F(DeviceInitTest, FailureShowsTheMessageNamingTheFile) {
    std::filesystem::remove("Data/gdata.vrk");
    EXPECT_FALSE(Create());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    const std::string& shown = fake.messageBox.shown[0];
    // Searching backwards from position 0 and finding the text there means that the message starts
    // with it; the file name below may stand anywhere.
    EXPECT_EQ(shown.rfind(cp1251("Рубежан") + ": Failed to initialize device!", 0), 0u) << shown;
    EXPECT_NE(shown.find("Data/gdata.vrk"), std::string::npos) << shown;
    EXPECT_FALSE(fake.frameTimer.Enabled);
    EXPECT_TRUE(fake.audio.songs.empty());  // the start-up went no further
}

// A failure to create the device takes the same way out as a failed load: FormCreate returns false
// and one message carries the reason.
TEST_F(DeviceInitTest, DeviceThatCannotBeMadeIsReported) {
    fake.device.failCreate = true;
    EXPECT_FALSE(Create());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_NE(fake.messageBox.shown[0].find("no device (test)"), std::string::npos);
}

}  // namespace
}  // namespace rz
