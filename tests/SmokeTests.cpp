// The real game under Xvfb: its window appears, its loop runs, and it ends cleanly.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/SmokeSupport.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts how often the process gave up the processor by itself, as it does when it sleeps or
// waits. Gives -1 if the process has no status to read.
long VoluntarySwitches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The name must stand at the start of the line, which keeps out "nonvoluntary_ctxt_switches:".
    // It is 24 characters long with its colon, and stol skips the blanks before the number.
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

class Smoke : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "xwininfo", "import"})
            if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(fs::exists(RZ_GAME_EXE)) << RZ_GAME_EXE;
        ASSERT_TRUE(fs::is_directory(fs::path(RZ_GAME_DIR) / "Data")) << RZ_GAME_DIR;
        // The program beside a copy of the game directory, as in the build tree: the game
        // finds "game" next to itself and writes only there.
        base = fs::temp_directory_path() / ("rz_smoke_" + std::to_string(::getpid()));
        // The pid in the name keeps runs at the same time apart; a directory left by an earlier
        // process with the same pid is cleared first.
        fs::remove_all(base);
        fs::create_directories(base);
        fs::copy(RZ_GAME_DIR, base / "game", fs::copy_options::recursive);
        // Without an old configuration, one found after the run must have been saved by the game.
        // Removing a file that is not there is no error.
        fs::remove(base / "game" / "Config.cfg");
        fs::copy_file(RZ_GAME_EXE, base / "rubezhan");
        std::string why;
        ASSERT_TRUE(display.Start(why)) << why;
    }
    void TearDown() override {
        // True when a test stopped before it had waited for its game; the tests set the pid back
        // to -1 after their wait.
        if (game > 0) {
            kill(game, SIGKILL);
            WaitFor(game, 2s);
        }
        display.Stop();
        // After an early skip base is still empty and there is nothing to delete.
        if (!base.empty()) fs::remove_all(base);
    }

    // SDL's dummy audio driver lets the game run on a machine without a sound card. Output and
    // errors go to game.log, which the assertions print on failure.
    pid_t StartGame() {
        return display.Spawn({(base / "rubezhan").string()},
                             {{"SDL_AUDIODRIVER", "dummy"}, {"RZ_HEADLESS", "1"}}, base.string(),
                             (base / "game.log").string());
    }

    fs::path base;
    XvfbSession display;
    pid_t game = -1;
};

TEST_F(Smoke, WindowAppearsTheLoopRunsAndSigtermSavesAndExits) {
    game = StartGame();
    ASSERT_GT(game, 0);

    // The window: 800 x 600 client pixels with the game's title.
    std::string windowLine;
    for (auto end = std::chrono::steady_clock::now() + 10s;
         windowLine.empty() && std::chrono::steady_clock::now() < end;) {
        std::istringstream tree(display.WindowTree());
        for (std::string line; std::getline(tree, line);)
            if (line.find("\"Рубежан\"") != std::string::npos &&
                line.find("800x600") != std::string::npos)
                windowLine = line;
        // This wait is also the pause between two looks at the window tree. A result of -1 means
        // the game is still running; anything else ends the test at once with the log instead of
        // after the full 10 s.
        const int early = WaitFor(game, 100ms);
        ASSERT_EQ(early, -1) << "the game ended (" << early << "):\n"
                             << ReadText(base / "game.log");
    }
    ASSERT_FALSE(windowLine.empty()) << display.WindowTree() << ReadText(base / "game.log");

    // The loop runs: it wakes many times a second to pace its frames.
    const long before = VoluntarySwitches(game);
    std::this_thread::sleep_for(1s);
    const long after = VoluntarySwitches(game);
    // A loop that hangs, or spins without sleeping, would add few voluntary switches in this
    // second.
    EXPECT_GT(after - before, 50) << "the main loop does not run";

    RgbaPicture shot;
    EXPECT_TRUE(display.Screenshot(shot));
    // The shot is of the root window, so its width is that of the virtual screen and not the 800
    // of the game.
    EXPECT_EQ(shot.width, 1024);
    // This second shot is kept for a person to look at, and its result is not checked.
    display.Screenshot(std::string(RZ_BINARY_DIR) + "/smoke-running.png");

    // The session ends: the configuration is saved and the game exits cleanly.
    ASSERT_EQ(kill(game, SIGTERM), 0);
    const int code = WaitFor(game, 10s);
    game = -1;
    EXPECT_EQ(code, 0) << ReadText(base / "game.log");
    EXPECT_TRUE(fs::exists(base / "game" / "Config.cfg"));
    // The configuration belongs in the game directory; a copy next to the program would mean it
    // was saved relative to the working directory.
    EXPECT_FALSE(fs::exists(base / "Config.cfg"));
}

TEST_F(Smoke, AMissingArchiveEndsTheGameWithItsMessageAndNoBox) {
    // The archive is removed from the copy made in SetUp, so the real game directory keeps it.
    fs::remove(base / "game" / "Data" / "gdata.vrk");
    game = StartGame();
    ASSERT_GT(game, 0);
    const int code = WaitFor(game, 15s);
    game = -1;
    EXPECT_NE(code, 0);
    // -1 is WaitFor's answer for a process still running after 15 s.
    EXPECT_NE(code, -1) << "the game waited (a message box in a headless run?)";
    const std::string log = ReadText(base / "game.log");
    EXPECT_NE(log.find("Failed to initialize device!"), std::string::npos) << log;
    EXPECT_NE(log.find("gdata.vrk"), std::string::npos) << log;
}

}  // namespace
}  // namespace rz::test
