// The real game under Xvfb: its window appears, its loop runs, and it ends cleanly.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/fake/FakePlatform.h"
#include "shell/ConfigFile.h"
#include "shell/Form1.h"
#include "shell/TextEncoder.h"
#include "tests/game/SmokeSupport.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

long VoluntarySwitches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

// The program beside a copy of the game directory, as in the build tree: the game finds
// "game" next to itself and writes only there.
class GameCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(RZ_GAME_EXE)) << RZ_GAME_EXE;
        ASSERT_TRUE(fs::is_directory(fs::path(RZ_GAME_DIR) / "Data")) << RZ_GAME_DIR;
        base = testing::MakeOwnTempDir("rz_smoke");
        fs::copy(RZ_GAME_DIR, base / "game", fs::copy_options::recursive);
        fs::remove(base / "game" / "Config.cfg");
        fs::copy_file(RZ_GAME_EXE, base / "rubezhan");
    }
    void TearDown() override {
        StopGame();
        if (!base.empty()) fs::remove_all(base);
    }
    void StopGame() {
        if (game > 0) {
            kill(game, SIGKILL);
            WaitFor(game, 5s);
        }
        game = -1;
    }

    fs::path base;
    pid_t game = -1;
};

class Smoke : public GameCopy {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwininfo", "import"})
            if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        GameCopy::SetUp();
        if (HasFatalFailure()) return;
        std::string why;
        ASSERT_TRUE(display.Start(why, screen)) << why;
    }
    void TearDown() override {
        StopGame();
        display.Stop();
        GameCopy::TearDown();
    }

    // In a sanitized build the game's memory errors still stop it, but not its leaks: the
    // X11 and driver libraries that SDL loads leak, and they are unloaded before the leak
    // check, so their leaks cannot be told apart from ours by name.
    pid_t StartGame() {
        return display.Spawn({(base / "rubezhan").string()},
                             {{"SDL_AUDIODRIVER", "dummy"},
                              {"RZ_HEADLESS", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             base.string(), (base / "game.log").string());
    }

    // The game's window on the display: its client area in root pixels.
    struct WindowRect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Polls until the window with the game's title and its client area of that size shows.
    bool WaitForWindow(WindowRect& rect, int width = 800, int height = 600) {
        const auto end = std::chrono::steady_clock::now() + kWindowWait;
        while (std::chrono::steady_clock::now() < end) {
            std::istringstream tree(display.WindowTree());
            for (std::string line; std::getline(tree, line);) {
                if (line.find("\"Рубежан\"") == std::string::npos) continue;
                // "... 800x600+112+84  +112+84": the last pair is the place on the root.
                std::smatch m;
                static const std::regex kGeometry(
                    R"((\d+)x(\d+)[+-]\d+[+-]\d+\s+\+(-?\d+)\+(-?\d+))");
                if (!std::regex_search(line, m, kGeometry) || m[1] != std::to_string(width) ||
                    m[2] != std::to_string(height))
                    continue;
                rect = {std::stoi(m[3]), std::stoi(m[4]), width, height};
                return true;
            }
            const int early = WaitFor(game, 100ms);
            if (early != -1) {
                ADD_FAILURE() << "the game ended (" << early << "):\n"
                              << ReadText(base / "game.log");
                return false;
            }
        }
        ADD_FAILURE() << "no game window:\n" << display.WindowTree() << ReadText(base / "game.log");
        return false;
    }

    // How much of the window is drawn: pixels that are not black, and distinct colours.
    struct FrameLook {
        long lit = 0;
        std::size_t colours = 0;
        bool Filled() const { return lit > 480000 * 6 / 10 && colours >= 64; }
    };
    FrameLook Look(const WindowRect& r, const std::string& savePng = "") {
        FrameLook look;
        RgbaPicture shot;
        if (!display.Screenshot(shot)) return look;
        Sheet crop(r.width, r.height);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const int sx = r.x + x, sy = r.y + y;
                if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
                const std::uint8_t* p =
                    &shot.pixels[(static_cast<std::size_t>(sy) * shot.width + sx) * 4];
                if (p[0] + p[1] + p[2] > 24) ++look.lit;
                colours.insert(p[0] | p[1] << 8 | p[2] << 16);
                crop.Fill(x, y, 1, 1, Rgba{p[0], p[1], p[2], 255});
            }
        look.colours = colours.size();
        if (!savePng.empty()) {
            fs::create_directories(fs::path(savePng).parent_path());
            std::ofstream(savePng, std::ios::binary) << EncodePng(crop);
        }
        return look;
    }

    // The main loop runs once the window shows a frame the game drew; a signal before that
    // ends the start-up at once, unsaved. A loaded machine or a sanitized build can take
    // seconds to get there after the window appears.
    bool WaitForTheLoop(const WindowRect& r) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < kLoopWait) {
            if (Look(r).lit > 0) return true;
            if (WaitFor(game, 0ms) != -1) return false;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // A configuration with one profile, so the intro goes on to the main menu.
    void WriteConfigWithAProfile(bool fullScreen = false) {
        FakePlatform fake;
        TForm1 form(fake.platform);
        form.ResetHighScores();
        form.Players[0] = "Smoke";
        form.G.PlayerName = "Smoke";
        form.G.PlayerCount = 1;
        form.G.FullScreen = fullScreen;
        std::ofstream(base / "game" / "Config.cfg", std::ios::binary)
            << WriteConfig({form.G, form.Players, form.HighScores});
    }

    // The session ends: the configuration is saved and the game exits cleanly.
    void EndWithSigterm(int sig = SIGTERM) {
        ASSERT_EQ(kill(game, sig), 0);
        const int code = WaitFor(game, kExitWait);
        game = -1;
        EXPECT_EQ(code, 0) << ReadText(base / "game.log");
        EXPECT_TRUE(fs::exists(base / "game" / "Config.cfg"));
        EXPECT_FALSE(fs::exists(base / "Config.cfg"));
    }

    // Generous under a loaded machine (tests run in parallel); each wait ends as soon as it
    // is met.
    static constexpr auto kWindowWait = 60s;
    static constexpr auto kLoopWait = 60s;
    static constexpr auto kMenuWait = 60s;
    static constexpr auto kExitWait = 60s;

    std::string screen = "1024x768x24";
    XvfbSession display;
};

TEST_F(Smoke, WindowAppearsTheLoopRunsAndSigtermSavesAndExits) {
    game = StartGame();
    ASSERT_GT(game, 0);
    WindowRect window;
    ASSERT_TRUE(WaitForWindow(window));
    ASSERT_TRUE(WaitForTheLoop(window)) << ReadText(base / "game.log");

    // The loop runs: it wakes many times a second to pace its frames.
    const long before = VoluntarySwitches(game);
    long woken = 0;
    const auto start = std::chrono::steady_clock::now();
    while (woken <= 50 && std::chrono::steady_clock::now() - start < kLoopWait) {
        std::this_thread::sleep_for(100ms);
        woken = VoluntarySwitches(game) - before;
    }
    EXPECT_GT(woken, 50) << "the main loop does not run";

    RgbaPicture shot;
    EXPECT_TRUE(display.Screenshot(shot));
    EXPECT_EQ(shot.width, 1024);
    display.Screenshot(std::string(RZ_BINARY_DIR) + "/smoke-running.png");

    EndWithSigterm();
}

TEST_F(Smoke, TheIntroLeadsToTheMainMenu) {
    WriteConfigWithAProfile();
    game = StartGame();
    ASSERT_GT(game, 0);
    WindowRect window;
    ASSERT_TRUE(WaitForWindow(window));

    // The intro is a logo on black for about five seconds; the main menu covers the window
    // with its background and buttons.
    FrameLook look;
    const auto start = std::chrono::steady_clock::now();
    while (!look.Filled() && std::chrono::steady_clock::now() - start < kMenuWait) {
        std::this_thread::sleep_for(250ms);
        look = Look(window);
        ASSERT_EQ(WaitFor(game, 0ms), -1) << "the game ended:\n" << ReadText(base / "game.log");
    }
    ASSERT_TRUE(look.Filled()) << look.lit << " of 480000 pixels lit, " << look.colours
                               << " colours\n"
                               << ReadText(base / "game.log");
    // A moment in the menu, then the picture a person can look at.
    std::this_thread::sleep_for(1s);
    look = Look(window, std::string(RZ_BINARY_DIR) + "/test-frames/smoke-mainmenu.png");
    EXPECT_TRUE(look.Filled()) << look.lit << " pixels lit, " << look.colours << " colours";

    EndWithSigterm();
}

// A display with no window manager, as a kiosk or a bare session has it.
class SmokeBareDisplay : public Smoke {
  protected:
    SmokeBareDisplay() { screen = "1280x1024x24"; }
};

// Full screen saved from the last run: no window manager makes the window the display's size,
// so the game lays it over the display itself and shows its whole frame, letterboxed.
TEST_F(SmokeBareDisplay, AStartWithFullScreenSavedCoversTheDisplayWithTheWholeFrame) {
    WriteConfigWithAProfile(true);
    game = StartGame();
    ASSERT_GT(game, 0);
    WindowRect window;
    ASSERT_TRUE(WaitForWindow(window, 1280, 1024));
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    // The main menu fills the frame, 1280 x 960 between two black bars 32 pixels high.
    const WindowRect frame{0, 32, 1280, 960};
    FrameLook look;
    const auto start = std::chrono::steady_clock::now();
    while (!look.Filled() && std::chrono::steady_clock::now() - start < kMenuWait) {
        std::this_thread::sleep_for(250ms);
        look = Look(frame);
        ASSERT_EQ(WaitFor(game, 0ms), -1) << "the game ended:\n" << ReadText(base / "game.log");
    }
    ASSERT_TRUE(look.Filled()) << look.lit << " pixels lit, " << look.colours << " colours\n"
                               << ReadText(base / "game.log");
    look = Look(frame, std::string(RZ_BINARY_DIR) + "/test-frames/smoke-fullscreen-bare.png");
    // The frame's edge rows are the menu's, not black: none of it is cut off.
    EXPECT_GT(Look({0, 32, 1280, 2}).lit, 1280);
    EXPECT_GT(Look({0, 990, 1280, 2}).lit, 1280);
    EXPECT_EQ(Look({0, 0, 1280, 32}).lit, 0);
    EXPECT_EQ(Look({0, 992, 1280, 32}).lit, 0);

    EndWithSigterm();
    const std::string log = ReadText(base / "game.log");
    EXPECT_NE(log.find("the window covers the screen itself"), std::string::npos) << log;
    // Still full screen for the next start.
    FakePlatform fake;
    TForm1 form(fake.platform);
    EXPECT_FALSE(
        ReadConfig(ReadText(base / "game" / "Config.cfg"), {form.G, form.Players, form.HighScores})
            .damaged);
    EXPECT_TRUE(form.G.FullScreen);
}

TEST_F(Smoke, SigintInTheMainLoopSavesAndExitsAsSigtermDoes) {
    game = StartGame();
    ASSERT_GT(game, 0);
    WindowRect window;
    ASSERT_TRUE(WaitForWindow(window));
    ASSERT_TRUE(WaitForTheLoop(window)) << ReadText(base / "game.log");
    EndWithSigterm(SIGINT);
}

// The X server goes away under the running game (a desktop that crashes, a remote session
// that drops): what the session holds is saved, and the game ends saying which display it
// lost, with a code that is not 0. Here the session's state differs from the file from the
// start: the profile name read from it is longer than the boxes take and was cut.
TEST_F(Smoke, ALostDisplaySavesTheSessionAndEndsNamingTheDisplay) {
    {
        FakePlatform fake;
        TForm1 form(fake.platform);
        form.ResetHighScores();
        form.Players[0] = std::string(40, 'L');
        form.G.PlayerCount = 1;
        std::ofstream(base / "game" / "Config.cfg", std::ios::binary)
            << WriteConfig({form.G, form.Players, form.HighScores});
    }
    game = StartGame();
    ASSERT_GT(game, 0);
    WindowRect window;
    ASSERT_TRUE(WaitForWindow(window));
    ASSERT_TRUE(WaitForTheLoop(window)) << ReadText(base / "game.log");

    const std::string name = display.Env().at("DISPLAY");
    display.Stop();
    const int code = WaitFor(game, kExitWait);
    game = -1;
    const std::string log = ReadText(base / "game.log");
    EXPECT_NE(code, -1) << "still running without its display\n" << log;
    EXPECT_NE(code, -2) << "ended by a signal\n" << log;
    EXPECT_NE(code, 0) << log;
    EXPECT_NE(log.find("the display " + name + " is lost"), std::string::npos) << log;
    EXPECT_NE(log.find("the settings are saved"), std::string::npos) << log;

    // The file holds the name as the session had it: cut.
    const std::string saved = ReadText(base / "game" / "Config.cfg");
    const auto profileLine = [](std::size_t length) {
        return "\r\n" + EncodeText(FillPercent(std::string(length, 'L'), 10)) + "\r\n";
    };
    EXPECT_EQ(saved.find(profileLine(40)), std::string::npos) << "the file as it was at the start";
    EXPECT_NE(saved.find(profileLine(kNameLength)), std::string::npos);
}

TEST_F(Smoke, AMissingArchiveEndsTheGameWithItsMessageAndNoBox) {
    fs::remove(base / "game" / "Data" / "gdata.vrk");
    game = StartGame();
    ASSERT_GT(game, 0);
    const int code = WaitFor(game, kExitWait);
    game = -1;
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1) << "the game waited (a message box in a headless run?)";
    const std::string log = ReadText(base / "game.log");
    EXPECT_NE(log.find("Failed to initialize device!"), std::string::npos) << log;
    EXPECT_NE(log.find("gdata.vrk"), std::string::npos) << log;
}

// Displays started at one moment, as the test runs of two builds side by side start them:
// each gets a number of its own and lets in only the programs given its own key.
TEST(SmokeDisplays, DisplaysStartedTogetherAreEachTheirOwn) {
    for (const char* tool : {"Xvfb", "xwininfo"})
        if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    constexpr int kCount = 16;
    std::vector<std::unique_ptr<XvfbSession>> displays;
    std::vector<std::string> why(kCount);
    std::vector<char> started(kCount, 0);
    std::vector<std::thread> starts;
    for (int i = 0; i < kCount; ++i) displays.push_back(std::make_unique<XvfbSession>());
    for (int i = 0; i < kCount; ++i)
        starts.emplace_back([&, i] { started[i] = displays[i]->Start(why[i]); });
    for (std::thread& t : starts) t.join();

    std::set<std::string> numbers;
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(started[i]) << why[i];
        numbers.insert(displays[i]->Env().at("DISPLAY"));
        std::string out;
        EXPECT_EQ(RunProgram({"xwininfo", "-root"}, displays[i]->Env(), &out), 0)
            << displays[i]->Env().at("DISPLAY") << ": " << out;
    }
    EXPECT_EQ(numbers.size(), std::size_t{kCount});
    // Another display's key does not open this one.
    std::map<std::string, std::string> crossed = displays[0]->Env();
    crossed["XAUTHORITY"] = displays[1]->Env().at("XAUTHORITY");
    std::string out;
    EXPECT_NE(RunProgram({"xwininfo", "-root"}, crossed, &out), 0) << out;
}

// Started with no display to show it on, and no video driver asked for by name.
class NoDisplay : public GameCopy {
  protected:
    void SetUp() override {
        GameCopy::SetUp();
        if (HasFatalFailure()) return;
        // An empty runtime directory: no Wayland socket to find there by default.
        fs::create_directories(base / "runtime");
        fs::permissions(base / "runtime", fs::perms::owner_all);
    }
    ProgramEnv Env(std::map<std::string, std::string> set, std::vector<std::string> unset) const {
        set["XDG_RUNTIME_DIR"] = (base / "runtime").string();
        set["SDL_AUDIODRIVER"] = "dummy";
        set["ASAN_OPTIONS"] = "detect_leaks=0";
        // No RZ_HEADLESS either: the game itself must see that no box can be shown.
        for (const char* name : {"SDL_VIDEODRIVER", "RZ_HEADLESS"}) unset.push_back(name);
        return {std::move(set), std::move(unset)};
    }
    // A display number no X server on this machine holds.
    static std::string DeadDisplay() {
        for (int n = 900;; ++n)
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                return ":" + std::to_string(n);
    }
};

// SDL would fall back to drawing offscreen and the game would play on unseen for good: the
// start-up fails instead, with the device message and the reason, and waits for no click.
TEST_F(NoDisplay, AStartWithoutADisplayFailsWithTheDeviceMessageAndWhy) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> set;
        std::vector<std::string> unset;
    };
    const Case cases[] = {
        {"neither DISPLAY nor WAYLAND_DISPLAY", {}, {"DISPLAY", "WAYLAND_DISPLAY"}},
        {"a DISPLAY no server answers", {{"DISPLAY", DeadDisplay()}}, {"WAYLAND_DISPLAY"}},
        {"a WAYLAND_DISPLAY with no compositor", {{"WAYLAND_DISPLAY", "rz-none"}}, {"DISPLAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        const int code = RunProgram({(base / "rubezhan").string()}, Env(c.set, c.unset), &log);
        ASSERT_NE(code, -1) << "still running after a minute: playing unseen, or a box waits\n"
                            << log;
        EXPECT_GT(code, 0) << "a failed start-up exits with a code, not 0 or a signal\n" << log;
        EXPECT_NE(log.find("Failed to initialize device!"), std::string::npos) << log;
        EXPECT_NE(log.find("no display to open a window on"), std::string::npos) << log;
        EXPECT_EQ(log.find("drawing with"), std::string::npos) << log;
    }
}

// The tests' way to run the game without a screen stays open: the driver asked for by name.
TEST_F(NoDisplay, TheDummyOrOffscreenDriverAskedForByNameStartsTheGame) {
    for (const char* driver : {"dummy", "offscreen"}) {
        SCOPED_TRACE(driver);
        const fs::path logFile = base / (std::string(driver) + ".log");
        game = SpawnProgram({(base / "rubezhan").string()},
                            Env({{"SDL_VIDEODRIVER", driver}}, {"DISPLAY", "WAYLAND_DISPLAY"}),
                            base.string(), logFile.string());
        ASSERT_GT(game, 0);
        // The renderer is made past the display check; then the start-up goes on.
        std::string log;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (log.find("drawing with the software renderer") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            ASSERT_EQ(WaitFor(game, 100ms), -1) << "the game ended:\n" << ReadText(logFile);
            log = ReadText(logFile);
        }
        EXPECT_NE(log.find("drawing with the software renderer (no screen)"), std::string::npos)
            << log;
        EXPECT_EQ(log.find("Failed to initialize device!"), std::string::npos) << log;
        StopGame();
    }
}

}  // namespace
}  // namespace rz::test
