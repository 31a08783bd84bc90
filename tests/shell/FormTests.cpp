/*
 * Drives the main form through its life against fake platform services: start-up, window events,
 * close requests and destruction. Handlers and hooks installed by the tests write to one shared
 * log, so the order of calls can be compared as a whole. The recorded enter handlers also set the
 * game state, which decides how the form treats the next event. Settings and link files are mostly
 * named by relative path and so belong to the current directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "sprites/SpriteEngine.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

using Log = std::vector<std::string>;

class FormLifeTest : public testing::FormTest {
  protected:
    // Stand-ins that behave like the game's handlers: an enter handler stores its state.
    void RecordAllStates() {
        for (int state = 0; state < kGameStateCount; ++state) {
            TStateHandlers& h = form->StateHandlers[static_cast<std::size_t>(state)];
            const std::string s = std::to_string(state);
            h.Enter = [this, s, state] {
                log.push_back("enter " + s);
                form->G.GameState = static_cast<TGameState>(state);
            };
            h.Leave = [this, s] { log.push_back("leave " + s); };
        }
    }
    Log log;
};

// Menu pages are left for the quit question, while play and pause lead to the question about going
// back to the menu. The share screen lets the window close once its countdown is 0. In the
// remaining states the request is refused and nothing changes.
TEST_F(FormLifeTest, CloseRequestsAreRoutedByState) {
    RecordAllStates();
    int countdown = 0;
    form->Render.ShareScreenCountdown = [&] { return countdown; };
    const std::vector<int> quitQuestion = {gsMainMenu,        gsHelp,           gsOptions,
                                           gsHighScore,       gsClearScores,    gsChooseDifficulty,
                                           gsChangePlayer,    gsDeletePlayer,   gsSoundOptions,
                                           gsGraphicsOptions, gsControlsOptions};
    struct Outcome {
        bool canClose;
        int stateAfter;
        Log calls;
    };
    const auto expected = [&](int state) -> Outcome {
        const std::string s = std::to_string(state);
        if (std::find(quitQuestion.begin(), quitQuestion.end(), state) != quitQuestion.end())
            return {false, gsExitGame, {"leave " + s, "enter 10"}};
        // Play gets no leave call here, whereas pause does.
        if (state == gsGame) return {false, gsExitToMenu, {"enter 0"}};
        if (state == gsPause) return {false, gsExitToMenu, {"leave 17", "enter 0"}};
        if (state == gsShareScreen) return {countdown == 0, state, {}};
        return {false, state, {}};
    };
    for (int c : {0, 3}) {
        countdown = c;
        for (int state = 0; state < kGameStateCount; ++state) {
            form->G.GameState = static_cast<TGameState>(state);
            log.clear();
            // Starts as the opposite of the wanted answer, so a query that leaves the flag
            // untouched fails the comparison.
            bool canClose = !expected(state).canClose;
            form->FormCloseQuery(canClose);
            const Outcome want = expected(state);
            EXPECT_EQ(canClose, want.canClose) << "state " << state << " countdown " << c;
            EXPECT_EQ(form->G.GameState, want.stateAfter) << "state " << state;
            EXPECT_EQ(log, want.calls) << "state " << state;
        }
    }
}

TEST_F(FormLifeTest, WindowCloseGoesThroughTheRouting) {
    RecordAllStates();
    form->G.GameState = gsIntro;
    fake.window.Close();
    EXPECT_FALSE(fake.window.closed);
    form->G.GameState = gsShareScreen;  // no exit screen installed: nothing holds it
    fake.window.Close();
    EXPECT_TRUE(fake.window.closed);
}

TEST_F(FormLifeTest, MinimisePausesOnceAndOnlyDuringPlay) {
    RecordAllStates();
    for (int state = 0; state < kGameStateCount; ++state) {
        form->G.GameState = static_cast<TGameState>(state);
        log.clear();
        // The first event enters state 17 and the recorded handler stores it, so the second event
        // and the hide find the pause state and add nothing. If the handler only logged, the form
        // would still appear to be in play.
        fake.window.Events.OnMinimize();  // the command
        fake.window.Events.OnMinimize();  // and the size message of the same minimise
        fake.window.Events.OnHide();
        if (state == gsGame) {
            EXPECT_EQ(log, Log{"enter 17"});  // the game is not left
            EXPECT_EQ(form->G.GameState, gsPause);
        } else {
            EXPECT_TRUE(log.empty()) << "state " << state;
            EXPECT_EQ(form->G.GameState, state);
        }
    }
}

TEST_F(FormLifeTest, StartUpRunsItsStepsInOrder) {
    TForm1::StartupHooks& h = form->Hooks;
    // Each step notes which services are up at the moment it runs, so a log line shows both its
    // place in the order and what it can rely on.
    const auto step = [this](const char* name) {
        return [this, name] {
            std::string s = name;
            if (fake.keyboard.initialized) s += " +keyboard";
            if (fake.audio.initialized) s += " +sound";
            if (!fake.audio.samples.empty()) s += " +effects";
            if (!fake.window.cursorShown) s += " -cursor";
            if (fake.random.seeds) s += " +seeded";
            log.push_back(s);
        };
    };
    h.LoadLayout = step("layout");
    h.BindMenuButtons = step("buttons");
    h.CreateParticleManager = step("particles");
    h.CreateCursor = step("cursor");
    h.CreateShareScreen = step("share");
    h.CreateGProc = step("gproc");
    h.LoadLevelSettings = step("levels");
    h.CreateHelpLists = step("help");
    form->StateHandlers[gsIntro].Enter = step("intro");

    ASSERT_TRUE(Create());
    // The suffixes give the order of the services: the keyboard is up before the layout loads,
    // sound and effects come between the buttons and the intro, the cursor is hidden after the
    // intro is entered, and the random generator is seeded after gproc but before the level
    // settings.
    EXPECT_EQ(log, (Log{"layout +keyboard", "buttons +keyboard", "intro +keyboard +sound +effects",
                        "particles +keyboard +sound +effects -cursor",
                        "cursor +keyboard +sound +effects -cursor",
                        "share +keyboard +sound +effects -cursor",
                        "gproc +keyboard +sound +effects -cursor",
                        "levels +keyboard +sound +effects -cursor +seeded",
                        "help +keyboard +sound +effects -cursor +seeded"}));
    EXPECT_EQ(fake.window.caption, cp1251("Рубежан"));
    // (1920 - 806) / 2 and (1080 - 629) / 2 = 225.5, to the even neighbour.
    EXPECT_EQ(fake.window.left, 557);
    EXPECT_EQ(fake.window.top, 226);
    EXPECT_TRUE(fake.frameTimer.Enabled);
    EXPECT_EQ(fake.frameTimer.MaxFPS, 100);
    EXPECT_FALSE(fake.windowTimer.Enabled);
    EXPECT_EQ(fake.windowTimer.IntervalMs, 100);
    ASSERT_TRUE(form->SpriteEngine);
    EXPECT_EQ(form->SpriteEngine->Form, form.get());
    EXPECT_EQ(form->SpriteEngine->Canvas, &fake.canvas);
}

TEST_F(FormLifeTest, EmptyHooksAreSkipped) {
    EXPECT_TRUE(Create());
    EXPECT_TRUE(fake.messageBox.shown.empty());
}

TEST_F(FormLifeTest, AStartUpFileThatFailsEndsTheStartWithItsMessage) {
    // The exception must be caught inside the start, which then returns false, shows the text and
    // runs no later hook. The help lists come after the level settings in the start-up order, so
    // helpMade stays false.
    form->Hooks.LoadLevelSettings = [] {
        throw std::runtime_error("Data/setting.txt: line 5: not a number");
    };
    bool helpMade = false;
    form->Hooks.CreateHelpLists = [&] { helpMade = true; };
    EXPECT_FALSE(Create());
    EXPECT_FALSE(helpMade);
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_NE(fake.messageBox.shown[0].find("Data/setting.txt: line 5"), std::string::npos);
    EXPECT_EQ(fake.messageBox.shown[0].find("Failed to initialize device!"), std::string::npos);
}

TEST_F(FormLifeTest, CloseSavesAndOpensThePlayLink) {
    ASSERT_TRUE(Create());
    // The settings are written whether or not a link file exists; opening the link depends on
    // play.url being there at the moment of the close.
    form->FormClose();
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
    EXPECT_TRUE(fake.shell.opened.empty());  // no play.url here
    testing::WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    form->FormClose();
    EXPECT_EQ(fake.shell.opened, (std::vector<std::string>{"play.url"}));
}

TEST_F(FormLifeTest, SystemQuitSavesTheSettings) {
    ASSERT_TRUE(Create());
    form->G.EffectsVolume = 125;
    form->SystemQuit();
    EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
    // The second form has its own fakes and its own variables, so the 125 has to come back through
    // the saved file.
    FakePlatform fake2;
    TForm1 again(fake2.platform);
    ASSERT_TRUE(again.FormCreate());
    EXPECT_EQ(again.G.EffectsVolume, 125);
}

TEST_F(FormLifeTest, DestroyReleasesSoundThenDeviceAndStartsNothing) {
    ASSERT_TRUE(Create());
    std::filesystem::create_directory("fscommand");
    // A program to launch is put in place, so the empty opened list below means that the form did
    // not start it, not that there was nothing to start.
    testing::WriteFile("fscommand/wgame.exe", "MZ");
    // Drops whatever start-up logged, since the checks below compare whole logs.
    fake.audio.log.clear();
    fake.device.log.clear();
    form->FormDestroy();
    EXPECT_EQ(fake.audio.log, (Log{"free Sounds/1.xm", "free Sounds/2.xm", "free Sounds/3.xm",
                                   "free Sounds/4.xm", "Close"}));
    EXPECT_EQ(fake.device.log, Log{"Finalize"});
    EXPECT_TRUE(fake.shell.opened.empty());
    EXPECT_FALSE(form->G.ParticleManager);
}

TEST_F(FormLifeTest, FileLinksStayInsideTheGameDirectory) {
    testing::WriteFile("website.url", "URL=https://example.org/\r\n");
    std::filesystem::create_directory("wdata");
    testing::WriteFile("wdata/link.url", "URL=https://example.org/\r\n");
    // Outside, in a directory of the test's own beside the game's.
    const testing::OwnTempDir away("rz_away");
    const std::filesystem::path outside = away / "outside.url";
    testing::WriteFile(outside.string(), "URL=https://example.org/\r\n");
    // The link's name lies in the game directory but its target does not, so a check of the path
    // text alone would let it through; the real target has to be resolved.
    std::filesystem::create_symlink(outside, "escape.url");

    // Backslashes are handed on as slashes, and '..' is accepted as long as the path ends up
    // inside the directory. The path is not shortened: the third one reaches the shell as written.
    for (const char* path : {"website.url", "wdata\\link.url", "./wdata/../website.url"})
        form->OpenFileLink(path);
    // None of these opens: a missing file, an empty path, an absolute path outside, a climb
    // through the parent directory, the symbolic link and a directory.
    for (const std::string& path : {std::string("missing.url"), std::string(""), outside.string(),
                                    "../" + away.Path().filename().string() + "/outside.url",
                                    std::string("escape.url"), std::string("wdata")})
        form->OpenFileLink(path);
    EXPECT_EQ(fake.shell.opened, (std::vector<std::string>{"website.url", "wdata/link.url",
                                                           "./wdata/../website.url"}));
}

}  // namespace
}  // namespace rz
