// Full screen on a real X display of the test's own with no window manager (a kiosk, a bare
// session): the window really covers the display, what it shows is the window's frame
// scaled and letterboxed, and a click lands on the frame pixel under it.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/sdl/FrameScaler.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/game/SmokeSupport.h"

// Last: its macros (None, Bool, Status...) would rename what the headers above declare.
#include <X11/Xlib.h>

namespace rz::test {
namespace {

// A player's pointer and button through the XTest extension, which SDL takes as real input.
class FakeInput {
  public:
    // The extension is looked up at run time, so the test program needs no link to it. If the
    // library or a symbol is absent the pointers stay null and Ready() tells the caller; Click()
    // must not be called then.
    explicit FakeInput(const std::string& display) {
        library_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library_) {
            motion_ = reinterpret_cast<Motion>(dlsym(library_, "XTestFakeMotionEvent"));
            button_ = reinterpret_cast<Button>(dlsym(library_, "XTestFakeButtonEvent"));
        }
        display_ = XOpenDisplay(display.c_str());
    }
    // The display is closed while the library is still loaded, because an extension may have hung
    // its own close hook on the connection. Unloading first would leave that hook pointing at
    // unmapped code.
    ~FakeInput() {
        if (display_) XCloseDisplay(display_);
        if (library_) dlclose(library_);
    }
    bool Ready() const { return display_ && motion_ && button_; }
    // The coordinates are those of the root window, not of the game's window. Button 1 is the left
    // one. XSync returns only when the server has handled the requests, so the events are already
    // on their way to SDL when the test starts to poll.
    void Click(int rootX, int rootY) {
        motion_(display_, 0, rootX, rootY, 0);
        button_(display_, 1, True, 0);
        button_(display_, 1, False, 0);
        XSync(display_, False);
    }

  private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, int, unsigned long);
    void* library_ = nullptr;
    Motion motion_ = nullptr;
    Button button_ = nullptr;
    Display* display_ = nullptr;
};

// The fixture starts a private X server, points the environment at it, and only then brings up
// SDL, the window and the device, since each needs the one before. The tests compare what the
// device draws with screenshots taken from that server.
class BareDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xwininfo", "import"})
            if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string why;
        ASSERT_TRUE(display.Start(why, "1280x1024x24")) << why;
        // The old values are kept so TearDown can put them back; an empty optional means the
        // variable was not set and has to be unset again. The value is copied at once because
        // setenv may invalidate the pointer getenv returned.
        for (const auto& [name, value] : display.Env()) {
            const char* before = std::getenv(name.c_str());
            saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
        // SDL picks its video driver while the subsystem starts, so the hint and the DISPLAY
        // variable set above must both be in place before the next call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Set only after a successful start, so that TearDown doesn't quit a subsystem this test
        // never started.
        video = true;
        window = std::make_unique<SdlWindow>();
        ASSERT_TRUE(window->Create()) << window->Error();
        window->SetCaption(cp1251("Рубежан"));
        device = std::make_unique<SdlDevice>(window->Handle());
        ASSERT_TRUE(device->Initialize()) << device->Error();
        // The test reads frames back from the window surface and rebuilds the full-screen picture
        // with FrameScaler, so it is meaningful only when the device presents in software.
        ASSERT_EQ(device->PresentPath(), "software renderer");
        MakeScene();
    }
    // Runs after a skipped or failed SetUp too, so each step copes with something never made. The
    // order is the reverse of creation: the app uses the window, the device was built on its
    // handle, and SDL must let go of the X connection before the server stops.
    void TearDown() override {
        app.reset();
        device.reset();
        window.reset();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        display.Stop();
    }

    // A frame with what the game draws: a shaded fill, upright and turned sprites, a hard
    // edge or two for the filter to show.
    void MakeScene() {
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = &rgba[std::size_t(y * 64 + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 4);
                // Squares of 8 pixels alternate: at (0,0) the sum is 0 and green is 20, at (8,0)
                // it is 1 and green is 230.
                p[1] = static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 230 : 20);
                p[2] = static_cast<std::uint8_t>(y * 4);
                // A disc of radius 30 is opaque and the rest clear. At (32,3) the distance squared
                // is 841, so alpha is 255; at (32,2) it is 900, so alpha is 0.
                p[3] = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 255 : 0;
            }
        std::string error;
        image.texture = device->Canvas().CreateTexture(64, 64, rgba.data(), error);
        ASSERT_GE(image.texture, 0) << error;
        image.cellWidth = image.cellHeight = image.visibleWidth = image.visibleHeight = 64;
        image.patternCount = image.columns = 1;
        // The same drawing runs at each Render, so frames differ only by the filter and by how
        // they are presented.
        device->OnRender = [this] {
            ICanvas& canvas = device->Canvas();
            canvas.FillQuad(Quad{{{0, 0}, {800, 0}, {800, 600}, {0, 600}}},
                            ColorQuad{{0xFF203040u, 0xFF806020u, 0xFF20A060u, 0xFF102080u}},
                            fxCopy);
            canvas.FillQuad(Quad{{{100, 100}, {300, 100}, {300, 140}, {100, 140}}},
                            ColorQuad{{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}},
                            fxCopy);
            const ColorQuad white{{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}};
            canvas.TexMap(image, 0, Quad{{{400, 300}, {464, 300}, {464, 364}, {400, 364}}}, white,
                          false, false, fxBlend);
            // The sides of this quad slope, so it can't be copied as an upright rectangle. The
            // test relies on the scene using the canvas's triangle path, which TriangleQuads()
            // counts.
            canvas.TexMap(image, 0, Quad{{{600, 80}, {680, 120}, {640, 200}, {560, 160}}}, white,
                          false, false, fxBlend);
        };
    }

    void DrawFrame() {
        device->Render(0, true);
        device->Flip();
    }

    // The client area of the window with the game's title: "WxH+X+Y" on the root.
    std::string WindowGeometry() {
        std::istringstream tree(display.WindowTree());
        // A line of the tree gives the size with an offset within the parent, then the position on
        // the root: "800x600+0+0  +240+212" becomes "800x600+240+212". The inner offset is matched
        // but dropped.
        static const std::regex kGeometry(R"((\d+x\d+)[+-]\d+[+-]\d+\s+(\+-?\d+\+-?\d+))");
        for (std::string line; std::getline(tree, line);) {
            std::smatch m;
            if (line.find("\"Рубежан\"") != std::string::npos &&
                std::regex_search(line, m, kGeometry))
                return m[1].str() + m[2].str();
        }
        // The whole tree is returned in place of a geometry, so a failed comparison prints what
        // the server really had.
        return "no window:\n" + display.WindowTree();
    }

    // The first press SDL hands on, through the loop's dispatch, as the game gets it (the
    // guard only against one that never comes, as generous as the other waits).
    std::string NextPress() {
        std::string got = "no press";
        window->Events.OnMouseDown = [&](int button, int x, int y) {
            got = std::to_string(button) + " at " + std::to_string(x) + "," + std::to_string(y);
        };
        // At most 6000 waits of 10 ms, about a minute. Polling stops at the first press, which
        // leaves later events in the queue for the next call.
        for (int i = 0; i < 6000 && got == "no press"; ++i) {
            SDL_Event e;
            while (got == "no press" && SDL_PollEvent(&e)) app->Dispatch(e);
            if (got == "no press") SDL_Delay(10);
        }
        return got;
    }

    XvfbSession display;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    bool video = false;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<SdlApp> app;
    Timer frameTimer, windowTimer;
    Image image;
};

// The window's own frames serve as the reference: they are scaled separately and must equal the
// screenshot pixel for pixel. Then clicks at known display points check the reverse mapping, and
// switching back and forth checks the geometry and the single notice.
TEST_F(BareDisplay, FullScreenCoversTheDisplayWithTheWindowsFrameScaledAndClicksLandOnIt) {
    // The window's own frame, each filter.
    std::vector<std::vector<Uint32>> windowFrames;
    // The frames are stored in this order so that windowFrames[smooth] finds the right one later:
    // false is index 0, true is index 1.
    for (const bool smooth : {false, true}) {
        device->Canvas().SetAntialias(smooth);
        DrawFrame();
        SDL_Surface* shown = SDL_GetWindowSurface(window->Handle());
        ASSERT_EQ(shown->w, 800);
        const auto* p = static_cast<const Uint32*>(shown->pixels);
        // All 480000 pixels are copied in one run, which takes rows of exactly 3200 bytes with no
        // padding. The copy is needed because the window's surface doesn't keep this frame once
        // the window changes.
        windowFrames.emplace_back(p, p + 800 * 600);
    }
    // The counter runs on over frames. It covers two frames here, so two more full-screen frames
    // drawn the same way must bring it to twice this value.
    const std::size_t turnedInTheWindow = device->Canvas().TriangleQuads();
    ASSERT_GT(turnedInTheWindow, 0u);

    // The capture lasts until the final switch, so a repeated notice would show up in the text
    // compared at the end.
    testing::internal::CaptureStderr();
    device->SetWindowed(false);
    EXPECT_FALSE(device->Windowed());
    EXPECT_EQ(WindowGeometry(), "1280x1024+0+0");

    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "nearest");
        device->Canvas().SetAntialias(smooth);
        DrawFrame();
        // The expected picture: the window's frame, scaled by itself.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
            windowFrames[smooth].data(), 800, 600, 32, 800 * 4, device->Frame()->format->format);
        SDL_Surface* expected =
            SDL_CreateRGBSurfaceWithFormat(0, 1280, 1024, 32, device->Frame()->format->format);
        FrameScaler scaler;
        // The scale is the smaller of 1280/800 = 1.6 and 1024/600 = 1.70, so the picture is 1280 x
        // 960 with bars of 32 rows above and below.
        scaler.Present(frame, expected, smooth);
        RgbaPicture shot;
        ASSERT_TRUE(display.Screenshot(shot));
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 1024);
        // Every differing pixel is counted, but only the first three are reported, so a wholly
        // wrong picture doesn't flood the log.
        int wrong = 0;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1280; ++x) {
                // The screenshot is plain RGBA bytes, while the expected surface has the device's
                // own format and pitch, so its pixels go through SDL_GetRGB before the comparison.
                const std::uint8_t* s = &shot.pixels[std::size_t(y * 1280 + x) * 4];
                Uint8 r, g, b;
                SDL_GetRGB(reinterpret_cast<const Uint32*>(
                               static_cast<const std::uint8_t*>(expected->pixels) +
                               std::size_t(y) * std::size_t(expected->pitch))[x],
                           expected->format, &r, &g, &b);
                if ((s[0] != r || s[1] != g || s[2] != b) && ++wrong <= 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": shows " << int(s[0]) << ","
                                  << int(s[1]) << "," << int(s[2]) << ", the scaled frame "
                                  << int(r) << "," << int(g) << "," << int(b);
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(frame);
    }
    // Drawn by the canvas's own paths at 800 x 600, as in the window.
    EXPECT_EQ(device->Canvas().TriangleQuads(), 2 * turnedInTheWindow);

    app = std::make_unique<SdlApp>(*window, nullptr, frameTimer, windowTimer, SdlApp::Callbacks{});
    FakeInput input(display.Env().at("DISPLAY"));
    ASSERT_TRUE(input.Ready()) << "no XTest";
    // With the scale of 1.6 and the 32-row bar, x is 640 / 1.6 = 400 and y is (512 - 32) / 1.6 =
    // 300.
    input.Click(640, 512);  // the display's centre is the frame's
    EXPECT_EQ(NextPress(), "0 at 400,300");
    int x = 0, y = 0;
    window->MousePosition(x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // 1279 / 1.6 = 799.4 gives column 799, still inside the frame, and (40 - 32) / 1.6 = 5.
    input.Click(1279, 40);  // the last column, the frame's fifth row
    EXPECT_EQ(NextPress(), "0 at 799,5");
    // A press in the bar is passed on with a position outside the frame, neither dropped nor
    // clamped. 100 / 1.6 = 62.5 becomes 62 and (10 - 32) / 1.6 = -13.75 becomes -13, so the
    // fraction is cut towards zero.
    input.Click(100, 10);  // in the bar above the frame
    EXPECT_EQ(NextPress(), "0 at 62,-13");

    device->SetWindowed(true);
    EXPECT_TRUE(device->Windowed());
    // With no window manager to place it, the window is put in the centre by hand: (1280 - 800) /
    // 2 = 240 and (1024 - 600) / 2 = 212.
    window->SetPosition(240, 212);
    EXPECT_EQ(WindowGeometry(), "800x600+240+212");
    device->SetWindowed(false);
    EXPECT_FALSE(device->Windowed());
    EXPECT_EQ(WindowGeometry(), "1280x1024+0+0");
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line =
        "Рубежан: full screen is not given by a window manager here: the window covers the "
        "screen itself\n";
    EXPECT_EQ(said, line) << "said once, whatever the number of switches";
}

}  // namespace
}  // namespace rz::test
