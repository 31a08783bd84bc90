// Menu screens of the game's own layout drawn by the software renderer into
// build/test-frames/<screen>.png for a person to look at.

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiLayoutReader.h"
#include "tests/PixelFixture.h"

namespace rz::test {
namespace {

// The parameter is the name of a panel in the layout and also names the picture file.
class GuiFrames : public PixelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuiFrames, AScreenOfTheLayout) {
    const std::string screen = GetParam();
    const std::filesystem::path game(RZ_GAME_DIR);
    for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk"})
        if (!std::filesystem::exists(game / f)) GTEST_SKIP() << "the data set has no " << f;
    // gfx.vrk is checked above but not loaded here: LoadLayoutFile reads the layout from it
    // further down.
    for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk"}) {
        Archive archive;
        ASSERT_TRUE(archive.Open((game / f).string())) << archive.Error();
        Load(archive);
    }
    TGuiBase root(TGuiContext{&device->Canvas(), fonts.get(), images.get(), nullptr});
    std::string error;
    ASSERT_TRUE(LoadLayoutFile(root, (game / "Data/gfx.vrk").string(), error)) << error;
    TGuiControl* panel = root.FindControl(screen);
    ASSERT_NE(panel, nullptr);
    // No form or game state is involved, so the panel is shown and raised by hand.
    panel->Visible = true;
    panel->BringToFront();
    // The pointer over the panel's first button, to show the hover font.
    for (TGuiControl* c : panel->Children())
        if (dynamic_cast<TGuiButton*>(c) && c->Showing()) {
            // The middle of the button: edges at 100 and 300 give x = 200. Hidden buttons are
            // passed over, and the loop stops at the first match so the pointer stays there.
            const IntRect r = c->GetScreenRect();
            root.MouseMove((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            break;
        }
    root.Update();
    // The callback holds root by reference, so Render has to be called while root is alive. The
    // background goes first because the controls are drawn over it.
    device->OnRender = [&] {
        device->Canvas().Draw(images->Find("back"), 0, 0, 0, fxCopy);
        root.Draw();
    };
    device->Render(0xFF000000, true);
    SDL_RenderFlush(device->Renderer());

    Sheet frame(800, 600);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 600; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        for (int x = 0; x < 800; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            std::uint8_t* q = &frame.pixels[(static_cast<std::size_t>(y) * 800 + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = 255;
            // Packs three bytes into one number, so bytes 1, 2, 3 become 0x030201. The set keeps
            // each colour once, whatever its alpha.
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    }
    const auto dir = std::filesystem::path(RZ_BINARY_DIR) / "test-frames";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (screen + ".png"), std::ios::binary) << EncodePng(frame);
    // Checked after the file is written, so a frame that fails can still be looked at. An evenly
    // filled picture would count as one colour.
    EXPECT_GT(colours.size(), 200u) << "the frame looks empty";
}

// Each name runs as a test of its own. A name added here must exist in the layout, or the panel
// lookup fails.
INSTANTIATE_TEST_SUITE_P(Screens, GuiFrames,
                         ::testing::Values("scr_mainmenu", "scr_options", "scr_highscore"));

}  // namespace
}  // namespace rz::test
