// The help screen with its example and texts, drawn by the software renderer from the game's
// own data set into build/test-frames/scr_help.png for a person to look at.

#include <filesystem>
#include <fstream>
#include <set>

#include "gameplay/Help_Sprite.h"
#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiBase.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallHelp.h"
#include "shell/Form1.h"
#include "sprites/SpriteEngine.h"
#include "tests/PixelFixture.h"

namespace rz::test {
namespace {

// Runs the help screen end to end with real drawing: the archives are loaded through the fixture,
// a form is built on a fake platform whose drawing parts are swapped for the fixture's, and state
// updates run until the panel rests. The pixels are then read straight from the surface, saved as
// a PNG and checked for variety of colour and for the title. Hooks, engine and layout must be in
// place before the state is entered, and the renderer flushed before the surface is read.
class HelpFrame : public PixelTest {};

TEST_F(HelpFrame, FirstPageWithTheHeroAndItsTexts) {
    const std::filesystem::path game(RZ_GAME_DIR);
    // A missing data file skips the test instead of failing it. gfx.vrk is checked here too,
    // though it is read later as a layout and not opened as an archive.
    for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk"})
        if (!std::filesystem::exists(game / f)) GTEST_SKIP() << "the data set has no " << f;
    for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk"}) {
        Archive archive;
        ASSERT_TRUE(archive.Open((game / f).string())) << archive.Error();
        Load(archive);
    }

    FakePlatform fp;
    fp.random.SetFallback(0);
    Platform platform = fp.platform;
    platform.device = device.get();
    platform.canvas = &device->Canvas();
    platform.images = images.get();
    platform.fonts = fonts.get();
    TForm1 form(platform);
    InstallHelp(form);
    form.Hooks.CreateHelpLists();
    form.SpriteEngine = std::make_unique<TSpriteEngine>();
    form.SpriteEngine->Images = images.get();
    form.SpriteEngine->SetCanvas(&device->Canvas());
    form.SpriteEngine->Form = &form;
    form.GuiRoot = std::make_unique<TGuiBase>(
        TGuiContext{&device->Canvas(), fonts.get(), images.get(), nullptr});
    form.GuiBase = form.GuiRoot.get();
    TGuiBase& root = *form.GuiRoot;
    std::string error;
    ASSERT_TRUE(LoadLayoutFile(root, (game / "Data/gfx.vrk").string(), error)) << error;

    form.EnterState(gsHelp);
    for (int tick = 0; tick < 120; ++tick) form.UpdateState(form.G.GameState);
    ASSERT_TRUE(form.G.Slide.SlideFinished);
    // SDL may hold draw commands in a batch, so they must be carried out before the surface's
    // memory is read directly.
    SDL_RenderFlush(device->Renderer());

    Sheet frame(800, 600);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 600; ++y) {
        // Rows are stepped by the pitch, which may be larger than 800 * 4 when the surface pads
        // its rows. The frame has no padding: its pixel (2, 1) starts at byte (800 + 2) * 4 =
        // 3208.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        for (int x = 0; x < 800; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            std::uint8_t* q = &frame.pixels[(static_cast<std::size_t>(y) * 800 + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = 255;
            // Packs the three channels into one number, so (1, 2, 3) becomes 0x030201 and the set
            // counts distinct colours.
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    }
    const auto dir = std::filesystem::path(RZ_BINARY_DIR) / "test-frames";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "scr_help.png", std::ios::binary) << EncodePng(frame);
    EXPECT_GT(colours.size(), 100u) << "the frame looks empty";

    // The title's colour shows where the game writes it, over the panel.
    const TGuiControl* panel = root.FindControl("scr_help");
    ASSERT_NE(panel, nullptr);
    int titlePixels = 0;
    // The title colour (189, 221, 16) passes all three limits below, while the body colour (251,
    // 245, 166) fails on blue.
    for (int y = panel->Top + 60; y < panel->Top + 90; ++y)
        for (int x = panel->Left + 110; x < panel->Left + 260; ++x) {
            const Rgba c = At(x, y);
            if (c.r > 150 && c.g > 180 && c.b < 90) ++titlePixels;
        }
    EXPECT_GT(titlePixels, 20) << "no title on the help page";
}

}  // namespace
}  // namespace rz::test
