// The help screen with its example and texts, and the high-score screen with a filled table,
// drawn by the software renderer from the game's own data set into build/test-frames/ for a
// person to look at.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "gameplay/Help_Sprite.h"
#include "platform/Text.h"
#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiBase.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallHelp.h"
#include "shell/Form1.h"
#include "shell/Slides.h"
#include "sprites/SpriteEngine.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

class HelpScreensFrame : public PixelTest {
  protected:
    // False (the test skipped) when the data set is not built.
    bool MakeForm() {
        const std::filesystem::path game(RZ_GAME_DIR);
        if (const std::string missing = MissingGameFile(
                {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk"});
            !missing.empty()) {
            ADD_FAILURE() << "the data set has no " << missing;
            return false;
        }
        LoadGameArchives();
        fp.random.SetFallback(0);
        Platform platform = DrawingPlatform(fp.platform);
        form = std::make_unique<TForm1>(platform);
        InstallHelp(*form);
        form->Hooks.CreateHelpLists();
        form->SpriteEngine = std::make_unique<TSpriteEngine>();
        form->SpriteEngine->Images = images.get();
        form->SpriteEngine->SetCanvas(&device->Canvas());
        form->SpriteEngine->Form = form.get();
        form->GuiRoot = std::make_unique<TGuiBase>(
            TGuiContext{&device->Canvas(), fonts.get(), images.get(), nullptr});
        form->GuiBase = form->GuiRoot.get();
        std::string error;
        const bool loaded = LoadLayoutFile(*form->GuiRoot, (game / "Data/gfx.vrk").string(), error);
        KeepLayoutPlaces(*form);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }
    // Enters the state and runs it until its slide-in has ended.
    void EnterAndSettle(TGameState state) {
        form->EnterState(state);
        for (int tick = 0; tick < 120; ++tick) form->UpdateState(form->G.GameState);
        EXPECT_TRUE(form->G.Slide.SlideFinished);
    }
    // Writes the last frame to build/test-frames/<name>.png.
    void Save(const std::string& name) {
        EXPECT_GT(WriteTestFrame(name), 100u) << "the frame looks empty";
    }
    // Pixels of about the colour between (left, top) and (right, bottom).
    int PixelsLike(int left, int top, int right, int bottom, Rgba colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Rgba c = At(x, y);
                if (std::abs(c.r - colour.r) < 40 && std::abs(c.g - colour.g) < 40 &&
                    std::abs(c.b - colour.b) < 40)
                    ++n;
            }
        return n;
    }

    FakePlatform fp;
    std::unique_ptr<TForm1> form;
};

// Page 0 (the hero beside his example) is scr_help.png, the about page scr_help-18.png.
class HelpFrame : public HelpScreensFrame, public ::testing::WithParamInterface<int> {};

TEST_P(HelpFrame, APageWithItsExampleAndTexts) {
    const int page = GetParam();
    if (!MakeForm()) return;
    EnterAndSettle(gsHelp);
    for (int p = 0; p < page; ++p) form->ButtonHandlers["b_help_next"]();
    for (int tick = 0; tick < 2; ++tick) form->UpdateState(form->G.GameState);
    ASSERT_EQ(form->G.HelpSprite->Page, page);
    Save(page == 0 ? "scr_help" : "scr_help-" + std::to_string(page));

    // The title's colour where the game writes it, over the panel.
    const TGuiControl* panel = form->GuiRoot->FindControl("scr_help");
    ASSERT_NE(panel, nullptr);
    const int left = panel->Left + (page == 18 ? 100 : 110), top = panel->Top + 60;
    EXPECT_GT(PixelsLike(left, top, left + 150, top + 30, {189, 221, 16}), 20)
        << "no title on the help page";
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpFrame, ::testing::Values(0, 18));

TEST_F(HelpScreensFrame, HighScoresOfTheHardTable) {
    if (!MakeForm()) return;
    form->ResetHighScores();
    form->HighScores[1].Name[3] = cp1251("Вострик");
    form->HighScores[1].Score[3] = "25400";
    form->G.HighScorePage = 2;
    EnterAndSettle(gsHighScore);
    Save("scr_highscore-hard");
}

}  // namespace
}  // namespace rz::test
