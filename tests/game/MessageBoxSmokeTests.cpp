// A quit signal while a message box waits for the player, under an X server of the test's own:
// the box goes with the game, no window and no process of the game stays behind.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/game/SmokeSupport.h"
#include "tests/platform/OwnTempDir.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Only guards against a hang: each wait ends as soon as it is met.
constexpr auto kGuard = 60s;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The windows on the display named as the game names its window and its boxes; a box is any
// of them that is not the 800 x 600 game window.
struct GameWindows {
    int windows = 0;
    int boxes = 0;
};
GameWindows Windows(XvfbSession& display) {
    GameWindows out;
    std::istringstream tree(display.WindowTree());
    for (std::string line; std::getline(tree, line);) {
        if (line.find("\"Рубежан\"") == std::string::npos) continue;
        ++out.windows;
        if (line.find(" 800x600+") == std::string::npos) ++out.boxes;
    }
    return out;
}

// The processes running this program file, with their command lines.
std::vector<std::string> ProcessesOf(const fs::path& program) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path wanted = fs::canonical(program, ec);
    for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
        const std::string pid = e.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code gone;
        if (fs::read_symlink(e.path() / "exe", gone) != wanted || gone) continue;
        std::string cmdline = ReadText(e.path() / "cmdline");
        for (char& c : cmdline)
            if (c == '\0') c = ' ';
        out.push_back(pid + ": " + cmdline);
    }
    return out;
}

// Polls until the test holds (true) or the guard runs out (false).
template <class Test>
bool Eventually(Test test) {
    const auto end = std::chrono::steady_clock::now() + kGuard;
    while (!test()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class BoxSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwininfo"})
            if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        base = testing::MakeOwnTempDir("rz_box");
        std::string why;
        ASSERT_TRUE(display.Start(why)) << why;
    }
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            WaitFor(child, 5s);
        }
        display.Stop();
        if (!base.empty()) fs::remove_all(base);
    }
    // Waits for a box on the display while the child runs.
    void WaitForABox(const fs::path& log) {
        ASSERT_TRUE(Eventually([&] {
            EXPECT_EQ(WaitFor(child, 0ms), -1) << "ended before its box showed:\n" << ReadText(log);
            return HasFailure() || Windows(display).boxes > 0;
        })) << "no box on the display:\n"
            << display.WindowTree() << ReadText(log);
        ASSERT_FALSE(HasFailure());
    }

    fs::path base;
    XvfbSession display;
    pid_t child = -1;
};

// The game's start-up fails with its box; a SIGTERM while it waits ends the game as at any other
// moment of the start-up, by the signal, and takes the box with it.
TEST_F(BoxSmoke, ASignalWhileTheStartUpsBoxWaitsLeavesNoBoxAndNoProcess) {
    fs::copy(RZ_GAME_DIR, base / "game", fs::copy_options::recursive);
    fs::remove(base / "game" / "Config.cfg");
    fs::remove(base / "game" / "Data" / "gdata.vrk");
    const fs::path program = base / "rubezhan";
    fs::copy_file(RZ_GAME_EXE, program);
    const fs::path log = base / "game.log";
    // No RZ_HEADLESS: the box is shown.
    child = display.Spawn({program.string()},
                          {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                          base.string(), log.string());
    ASSERT_GT(child, 0);
    WaitForABox(log);

    ASSERT_EQ(kill(child, SIGTERM), 0);
    const int code = WaitFor(child, kGuard);
    child = -1;
    EXPECT_EQ(code, -2) << "ended by the signal, as at any other moment of the start-up\n"
                        << ReadText(log);
    EXPECT_TRUE(Eventually([&] { return ProcessesOf(program).empty(); }))
        << "left running:\n"
        << ::testing::PrintToString(ProcessesOf(program));
    EXPECT_TRUE(Eventually([&] { return Windows(display).windows == 0; }))
        << "left on the display:\n"
        << display.WindowTree();
}

// The main loop shows a box, as "Can't connect to server!" is shown; a SIGTERM while it waits
// ends the session as at any other time in the loop: saved, exit 0, the box gone.
int RunALoopThatShowsABox(const fs::path& saved, const fs::path& boxProgram) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallQuitSignals();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 3;
    std::string why;
    if (!SdlWindow::StartVideo(why)) return 4;
    int code = 5;
    {
        SdlWindow window;
        if (window.Create()) {
            SdlMessageBox box(window.Handle(), boxProgram.string());
            Timer frames, windowTicks;
            frames.MaxFPS = 100;
            frames.Enabled = true;
            bool shown = false;
            frames.OnTimer = [&] {
                if (shown) return;
                shown = true;
                box.ShowInfo(cp1251("Рубежан"), "Can't connect to server!");
            };
            SdlApp app(window, nullptr, frames, windowTicks,
                       {{}, [&saved] { std::ofstream(saved) << "saved"; }});
            code = app.Run() == SdlApp::Exit::SystemQuit ? 0 : 6;
        }
    }
    SDL_Quit();
    return code;
}

TEST_F(BoxSmoke, ASignalWhileABoxWaitsInTheLoopEndsTheSessionSavedAndTakesTheBox) {
    const fs::path saved = base / "saved";
    const fs::path log = base / "loop.log";
    // The game's program shows the box; a copy of its own, to tell its processes.
    const fs::path program = base / "rubezhan";
    fs::copy_file(RZ_GAME_EXE, program);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (const auto& [name, value] : display.Env()) setenv(name.c_str(), value.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        unsetenv("RZ_HEADLESS");
        unsetenv("SDL_VIDEODRIVER");
        if (FILE* out = std::freopen(log.c_str(), "w", stderr)) (void)out;
        _exit(RunALoopThatShowsABox(saved, program));
    }
    WaitForABox(log);

    ASSERT_EQ(kill(child, SIGTERM), 0);
    const int code = WaitFor(child, kGuard);
    child = -1;
    EXPECT_EQ(code, 0) << "the session's own end, not the signal's\n" << ReadText(log);
    EXPECT_EQ(ReadText(saved), "saved");
    EXPECT_TRUE(Eventually([&] { return ProcessesOf(program).empty(); }))
        << "left running:\n"
        << ::testing::PrintToString(ProcessesOf(program));
    EXPECT_TRUE(Eventually([&] { return Windows(display).boxes == 0; })) << "left on the display:\n"
                                                                         << display.WindowTree();
}

// A box the player dismisses ends the wait and the game goes on: here a box program that ends
// at once stands for the click.
TEST_F(BoxSmoke, ADismissedBoxEndsTheWait) {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (const auto& [name, value] : display.Env()) setenv(name.c_str(), value.c_str(), 1);
        unsetenv("RZ_HEADLESS");
        unsetenv("SDL_VIDEODRIVER");
        InstallQuitSignals();
        std::string why;
        if (SDL_Init(SDL_INIT_EVENTS) != 0 || !SdlWindow::StartVideo(why)) _exit(3);
        SdlMessageBox box(nullptr, "/bin/true");
        if (!SdlMessageBox::CanShowBox()) _exit(4);
        box.ShowError("caption", "text");
        SDL_Quit();
        _exit(QuitSignalled() ? 5 : 0);
    }
    const int code = WaitFor(child, kGuard);
    child = -1;
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace rz::test
