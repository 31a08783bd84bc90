// Frames of the exit screen and the briefing with the game's own data set, drawn by the
// software renderer into build/test-frames/ for a person to look at.

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/fake/FakePlatform.h"
#include "screens/InstallShare.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"
#include "tests/PixelFixture.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// Joins the software renderer of PixelTest to a fake platform: drawing is real, while the window
// stays a fake that the test can query.
class EndScreenFrames : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        game = RZ_GAME_DIR;
        for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk"}) {
            if (!fs::exists(game / f)) GTEST_SKIP() << "the data set has no " << f;
            Archive archive;
            ASSERT_TRUE(archive.Open((game / f).string())) << archive.Error();
            Load(archive);
        }
        // A copy of the fake's platform, in which only the device, canvas, images and fonts are
        // replaced by the real ones.
        platform = fp.platform;
        platform.device = device.get();
        platform.canvas = &device->Canvas();
        platform.images = images.get();
        platform.fonts = fonts.get();
        old = fs::current_path();
        // The exit screen's description names its pictures from the game directory.
        fs::current_path(game);
    }
    void TearDown() override {
        // An empty path means SetUp skipped or failed before changing the directory. Otherwise it
        // must be restored, because the working directory belongs to the whole process and later
        // tests would inherit it.
        if (!old.empty()) fs::current_path(old);
        PixelTest::TearDown();
    }

    // Saves the last frame as build/test-frames/<name>; the number of colours in it.
    std::size_t SaveFrame(const std::string& name) {
        // SDL may still hold batched draw commands; the flush carries them out before the surface
        // is read.
        SDL_RenderFlush(device->Renderer());
        Sheet frame(800, 600);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < 600; ++y) {
            // Surface rows are pitch bytes apart, which may be more than 800 * 4, while the
            // sheet's rows are packed: pixel (5, 2) starts at byte (2 * 800 + 5) * 4 = 6420.
            const auto* row =
                static_cast<const std::uint8_t*>(surface->pixels) +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
            for (int x = 0; x < 800; ++x) {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                std::uint8_t* q = &frame.pixels[(static_cast<std::size_t>(y) * 800 + x) * 4];
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                // Alpha is forced to opaque so that the saved picture never shows through.
                q[3] = 255;
                colours.insert(p[0] | p[1] << 8 | p[2] << 16);
            }
        }
        const auto dir = fs::path(RZ_BINARY_DIR) / "test-frames";
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << EncodePng(frame);
        return colours.size();
    }

    fs::path game, old;
    FakePlatform fp;
    Platform platform;
};

TEST_F(EndScreenFrames, TheExitScreenCountingDown) {
    // A relative path, found because SetUp made the game directory the current one.
    if (!fs::exists("wdata/config.ini")) GTEST_SKIP() << "the data set has no exit screen";
    TForm1 form(platform);
    InstallShare(form);
    form.Hooks.CreateShareScreen();
    TShareScreen& screen = *form.G.ShareScreen;
    ASSERT_TRUE(screen.Valid) << screen.Error;
    form.EnterState(gsShareScreen);
    // Twelve rounds of timer and state update leave the countdown at 38, still running, so the
    // window must not have closed.
    for (int tick = 0; tick < 12; ++tick) {
        form.Timer1Timer();
        form.UpdateState(gsShareScreen);
    }
    EXPECT_EQ(screen.Countdown, 38);
    EXPECT_FALSE(fp.window.closed);
    EXPECT_GT(SaveFrame("exit-screen.png"), 50u) << "the frame looks empty";
}

}  // namespace
}  // namespace rz::test
