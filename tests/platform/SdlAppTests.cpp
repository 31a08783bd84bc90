// The window, the main loop's event routing and its timers, on SDL's dummy video driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Text.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlMessageBox.h"

namespace rz {
namespace {

// Runs a real window and SdlApp, with every handler set here writing a line to log. Tests feed
// events in and compare the whole log, which checks order and absence as well as arrival.
class SdlAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its video driver during SDL_Init, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(window.Create()) << window.Error();
        // The app works on the fixture's own window, mouse and timers, so tests can set up a timer
        // after the app exists.
        app = std::make_unique<SdlApp>(window, &mouse, frameTimer, windowTimer,
                                       SdlApp::Callbacks{[this] { log.push_back("closed"); },
                                                         [this] { log.push_back("quit"); }});
        WindowEvents& ev = window.Events;
        ev.OnKeyDown = [this](int k) { log.push_back("down " + std::to_string(k)); };
        ev.OnKeyUp = [this](int k) { log.push_back("up " + std::to_string(k)); };
        ev.OnChar = [this](const std::string& t) { log.push_back("char " + t); };
        ev.OnMouseDown = [this](int b, int x, int y) {
            log.push_back("mdown " + std::to_string(b) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        ev.OnMouseUp = [this](int b, int, int) { log.push_back("mup " + std::to_string(b)); };
        ev.OnMinimize = [this] { log.push_back("minimize"); };
        ev.OnHide = [this] { log.push_back("hide"); };
        ev.OnCloseQuery = [this](bool& canClose) {
            log.push_back("closequery");
            // The answer comes from allowClose, which starts false: the window refuses to close
            // until a test permits it.
            canClose = allowClose;
        };
    }
    void TearDown() override {
        // The app uses the window, so it goes first.
        app.reset();
        ownedWindow.reset();  // before SDL goes
        SDL_Quit();
    }

    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(window.Handle());
        return e;
    }

    // Held by pointer so that TearDown can destroy the window before SDL_Quit; a plain member
    // would live until after it. It must be declared before the reference below, because members
    // are initialised in order of declaration.
    std::unique_ptr<SdlWindow> ownedWindow = std::make_unique<SdlWindow>();
    SdlWindow& window = *ownedWindow;
    SdlMouse mouse;
    Timer frameTimer, windowTimer;
    std::unique_ptr<SdlApp> app;
    std::vector<std::string> log;
    bool allowClose = false;
};

TEST_F(SdlAppTest, WindowHasTheGameSizeAndItsCaptionInUtf8) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Handle(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);
    // The caption goes in as CP1251 and SDL keeps titles in UTF-8, so this checks the conversion,
    // as the clipboard test does for the other direction.
    window.SetCaption(cp1251("Рубежан"));
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "Рубежан");
    EXPECT_GE(window.OuterWidth(), 800);
    EXPECT_GT(window.ScreenWidth(), 0);
}

TEST_F(SdlAppTest, ClipboardTextComesInCp1251) {
    SDL_SetClipboardText("Вострик 1");
    EXPECT_EQ(window.ClipboardText(), cp1251("Вострик 1"));
}

TEST_F(SdlAppTest, KeysTextAndMouseReachTheWindowEvents) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    app->Dispatch(e);
    e.type = SDL_KEYUP;
    app->Dispatch(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_TAB;
    e.key.keysym.sym = SDLK_TAB;
    app->Dispatch(e);
    // A letter key yields only its key event, with the code 65 although SDLK_a is 97. Escape and
    // Tab also yield a character at once, because SDL sends no text input for them.
    e.key.keysym.scancode = SDL_SCANCODE_A;
    e.key.keysym.sym = SDLK_a;
    app->Dispatch(e);  // its character comes as text input
    // SDL_Event is a union, so the event is cleared before its type changes; otherwise bytes of
    // the key event would show through as text or mouse data.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "Жa", sizeof e.text.text);
    app->Dispatch(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 400;
    e.button.y = 300;
    app->Dispatch(e);
    e.type = SDL_MOUSEBUTTONUP;
    // SDL numbers the left button 1 and the right one 3; the window events report them as 0 and 1,
    // as the expected lines show.
    e.button.button = SDL_BUTTON_LEFT;
    app->Dispatch(e);
    app->Dispatch(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    app->Dispatch(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    const std::vector<std::string> want = {"down 27",
                                           "char \x1b",
                                           "up 27",
                                           "down 9",
                                           "char \t",
                                           "down 65",
                                           "char " + cp1251("Жa"),
                                           "mdown 1 400,300",
                                           "mup 0",
                                           "minimize",
                                           "hide"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(app->Finished(), SdlApp::Exit::None);
}

TEST_F(SdlAppTest, CloseButtonAsksTheFormAndEndsTheLoopOnlyWhenAllowed) {
    // Three close events give two questions: the first is refused and the loop stays open, the
    // second is allowed and raises "closed", and the third finds the loop already finished.
    app->Dispatch(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(app->Finished(), SdlApp::Exit::None);
    allowClose = true;
    app->Dispatch(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(app->Finished(), SdlApp::Exit::Closed);
    app->Dispatch(WindowEvent(SDL_WINDOWEVENT_CLOSE));  // nothing after the end
    const std::vector<std::string> want = {"closequery", "closequery", "closed"};
    EXPECT_EQ(log, want);
}

TEST_F(SdlAppTest, SessionEndSavesWithoutAsking) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, so the loop finds it among its first events. The log must hold "quit"
    // alone: no close query was raised, although allowClose is false.
    SDL_PushEvent(&quit);
    EXPECT_EQ(app->Run(), SdlApp::Exit::SystemQuit);
    EXPECT_EQ(log, std::vector<std::string>{"quit"});
}

TEST_F(SdlAppTest, TimersKeepTheirPaceOnTheLoopsClockAndTheGameCanClose) {
    // The loop's clock in microseconds, moved on by a millisecond each round.
    std::uint64_t now = 5000000;
    // Replaces the fixture's app with one on a clock the test moves by hand, so the tick times are
    // exact and do not depend on the machine. The second number is the clock's counts per second.
    app = std::make_unique<SdlApp>(window, &mouse, frameTimer, windowTimer,
                                   SdlApp::Callbacks{[this] { log.push_back("closed"); }, {}},
                                   LoopCounter{[&now] { return now; }, 1000000});
    std::vector<std::uint64_t> ticks;
    std::vector<std::uint64_t> windowTicks;
    frameTimer.MaxFPS = 100;
    frameTimer.Enabled = true;
    frameTimer.OnTimer = [&] {
        ticks.push_back(now - 5000000);
        // The fifth tick comes at 40000; adding 59000 and then the round's own 1000 brings the
        // next round to 100000.
        if (ticks.size() == 5) now += 59000;  // one slow tick: 60 ms to the next round
        if (ticks.back() >= 450000) {
            allowClose = true;
            window.Close();  // the exit screen's button
        }
    };
    windowTimer.IntervalMs = 100;
    windowTimer.Enabled = true;
    windowTimer.OnTimer = [&] { windowTicks.push_back(now - 5000000); };
    // Step returns a negative number once the loop has ended. The limit of 10000 rounds only keeps
    // a loop that fails to close from running for good; about 400 are needed.
    for (int round = 0; round < 10000 && app->Step() >= 0; ++round) now += 1000;
    EXPECT_EQ(app->Finished(), SdlApp::Exit::Closed);
    EXPECT_EQ(log.back(), "closed");

    // The first tick at once, one each 10 ms, then the slow one's 60 ms; the next tick
    // comes as soon as it ends and the pace goes on from there: no tick to make up for it.
    std::vector<std::uint64_t> want = {0, 10000, 20000, 30000, 40000};
    // After the gap the ticks run from 100000 to 450000 in steps of 10000. The five ticks that
    // would have fallen at 50000 to 90000 are never made up.
    for (std::uint64_t t = 100000; t <= 450000; t += 10000) want.push_back(t);
    EXPECT_EQ(ticks, want);
    // The window timer's first tick a period after it is switched on.
    const std::vector<std::uint64_t> wantWindow = {100000, 200000, 300000, 400000};
    EXPECT_EQ(windowTicks, wantWindow);
}

TEST_F(SdlAppTest, BetweenTicksTheLoopSleepsInsteadOfPolling) {
    int ticks = 0;
    frameTimer.MaxFPS = 100;
    frameTimer.Enabled = true;
    frameTimer.OnTimer = [&] {
        if (++ticks == 30) {
            allowClose = true;
            window.Close();
        }
    };
    // Uses the real clock: 30 ticks at 100 a second take about 0.3 seconds.
    EXPECT_EQ(app->Run(), SdlApp::Exit::Closed);
    // Waking once a tick, and now and then early for the events; polling all the while
    // would look at them hundreds of times.
    EXPECT_LE(app->Rounds(), 30u * 3 / 2 + 5) << "rounds of the loop for 30 ticks";
}

TEST_F(SdlAppTest, DisabledTimersDoNotFire) {
    int fired = 0;
    // Only the handlers are set; Enabled keeps its default, which must therefore be off.
    frameTimer.OnTimer = [&] { ++fired; };
    windowTimer.OnTimer = [&] { ++fired; };
    for (int i = 0; i < 5; ++i) {
        app->Step();
        // Real time has to pass between the steps, or a timer that wrongly ran might not come due.
        SDL_Delay(5);
    }
    EXPECT_EQ(fired, 0);
}

TEST_F(SdlAppTest, DeviceOnTheWindowRaisesInitializeWithTheHandlersVerdict) {
    // A local of the test body, so the device is gone before TearDown destroys the window it draws
    // on.
    SdlDevice device(window.Handle());
    int raised = 0;
    device.OnInitialize = [&](bool& success) {
        ++raised;
        // Accepts the first call and refuses the second; Initialize has to return that verdict
        // even though the renderer could be created.
        success = raised == 1;
    };
    EXPECT_TRUE(device.Initialize());
    EXPECT_NE(device.Renderer(), nullptr);
    device.Render(0, true);
    device.Flip();
    EXPECT_FALSE(device.Initialize());  // the handler said no the second time
    EXPECT_EQ(raised, 2);
    device.Finalize();
}

TEST_F(SdlAppTest, WithoutAGraphicsCardTheWindowGetsTheSoftwareRendererAndNoOpenGl) {
    SdlDevice device(window.Handle());
    ASSERT_TRUE(device.Initialize()) << device.Error();
    EXPECT_EQ(device.PresentPath(), "software renderer");
    EXPECT_EQ(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_OPENGL, 0u);
    // The surface belongs to the window and is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window.Handle());
    ASSERT_NE(target, nullptr);
    // The canvas must choose its texture format from the pixel format of the surface it ends up
    // on, not a fixed one.
    EXPECT_EQ(device.Canvas().TextureFormat(), SdlCanvas::TextureFormatFor(target->format->format));
    device.Render(0, true);
    device.Flip();
}

TEST(SdlDeviceChoice, OpenGlOnTheProcessorIsToldFromAGraphicsCard) {
    // The names need telling apart with care: a graphics card's driver may mention LLVM too, so
    // that word alone must not count as software. An empty name does not count either.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST(SdlDeviceError, NoRendererIsReportedNotRaised) {
    // Without a window SDL cannot create a renderer. Initialize must then return false with a
    // message and leave the handler uncalled, since there is no device for it to work with.
    SdlDevice device(nullptr);
    bool raised = false;
    device.OnInitialize = [&](bool&) { raised = true; };
    EXPECT_FALSE(device.Initialize());
    EXPECT_FALSE(raised);
    EXPECT_NE(device.Error().find("cannot create the renderer"), std::string::npos);
}

TEST(SdlMessageBox, PrintsToStderrAndShowsNoBoxHeadless) {
    setenv("RZ_HEADLESS", "1", 1);
    EXPECT_FALSE(SdlMessageBox::CanShowBox());
    unsetenv("RZ_HEADLESS");
    // With the variable gone, the refusal must come from the other condition: this test never
    // starts SDL's video.
    EXPECT_FALSE(SdlMessageBox::CanShowBox());  // no video at all
    SdlMessageBox box;
    testing::internal::CaptureStderr();
    // The title is given in CP1251 and must reach stderr in UTF-8, followed by a colon, the
    // message and a line end.
    box.ShowError(cp1251("Рубежан"), "Failed to initialize device!");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Рубежан: Failed to initialize device!\n");
}

}  // namespace
}  // namespace rz
