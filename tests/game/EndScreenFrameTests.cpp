// Frames of the exit screen and the briefing with the game's own data set, drawn by the
// software renderer into build/test-frames/ for a person to look at.

#include <filesystem>
#include <memory>

#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/LevelSetting.h"
#include "platform/Text.h"
#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/CutScene.h"
#include "screens/GuiLayoutReader.h"
#include "screens/InstallShare.h"
#include "screens/ScreenFrame.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"
#include "shell/Slides.h"
#include "sprites/SpriteEngine.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// Draws with the real archives while the rest of the platform stays fake. The tests share the
// process's current directory, so SetUp moves it to the game directory and TearDown moves it back.
class EndScreenFrames : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        const std::string missing =
            MissingGameFile({"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk"});
        if (!missing.empty()) GTEST_SKIP() << "the data set has no " << missing;
        LoadGameArchives();
        platform = DrawingPlatform(fp.platform);
        // Remembered just before the change. If SetUp skips earlier, it stays empty and TearDown
        // leaves the directory alone.
        old = fs::current_path();
        // The game's files are named from the game directory.
        fs::current_path(RZ_GAME_DIR);
    }
    void TearDown() override {
        if (!old.empty()) fs::current_path(old);
    }

    fs::path old;
    FakePlatform fp;
    Platform platform;
};

TEST_F(EndScreenFrames, TheExitScreenCountingDown) {
    // The path is relative to the game directory that SetUp entered. These files are not among
    // those SetUp asks for, so a data set without them skips this test alone.
    if (!fs::exists("wdata/config.ini")) GTEST_SKIP() << "the data set has no exit screen";
    TForm1 form(platform);
    InstallShare(form);
    form.Hooks.CreateShareScreen();
    TShareScreen& screen = *form.G.ShareScreen;
    ASSERT_TRUE(screen.Valid) << screen.Error;
    form.EnterState(gsShareScreen);
    // Drives the screen by hand, one timer call and one update in each round, without the form's
    // main loop.
    for (int tick = 0; tick < 12; ++tick) {
        form.Timer1Timer();
        form.UpdateState(gsShareScreen);
    }
    EXPECT_EQ(screen.Countdown, 38);
    // At 38 the countdown has not run out, so the window must still be open.
    EXPECT_FALSE(fp.window.closed);
    EXPECT_GT(WriteTestFrame("exit-screen"), 50u) << "the frame looks empty";
}

TEST_F(EndScreenFrames, TheBriefingOfTheFirstLevel) {
    TForm1 form(platform);
    InstallGameplay(form);
    InstallCutScene(form);
    form.GuiRoot = std::make_unique<TGuiBase>(
        TGuiContext{&device->Canvas(), fonts.get(), images.get(), nullptr});
    // GuiRoot owns the controls and GuiBase is a plain pointer to the same object, so GuiRoot must
    // not be replaced without setting this again.
    form.GuiBase = form.GuiRoot.get();
    std::string error;
    ASSERT_TRUE(LoadLayoutFile(*form.GuiRoot, "Data/gfx.vrk", error)) << error;
    // Comes after the layout is loaded, when the controls whose places are kept exist.
    KeepLayoutPlaces(form);
    form.SpriteEngine = std::make_unique<TSpriteEngine>();
    // The engine gets its images, canvas and form before the game process is created and a new
    // game begins.
    form.SpriteEngine->Images = images.get();
    form.SpriteEngine->SetCanvas(&device->Canvas());
    form.SpriteEngine->Form = &form;
    form.Hooks.CreateGProc();
    LoadLevelSettings(form);
    NewGame(form, 0);

    form.EnterState(gsCutScene);
    form.UpdateState(gsCutScene);
    // The space at the end is part of the expected text: the speech is spread over several labels,
    // and this one keeps the blank where its line breaks.
    EXPECT_EQ(ControlAs<TGuiLabel>(form, "Dl_4").Text, cp1251("Солдат! Доложите о "));
    EXPECT_GT(WriteTestFrame("briefing"), 200u) << "the frame looks empty";

    // The hero answers; the next button gone, skip reads "play".
    form.FrameCounter = 15100;
    form.UpdateState(gsCutScene);
    form.UpdateState(gsCutScene);
    EXPECT_EQ(ControlAs<TGuiLabel>(form, "Dl_1").Text, cp1251("Есть, генерал! Мы ожидаем"));
    // Has a file name of its own, so the general's frame written above is not overwritten.
    EXPECT_GT(WriteTestFrame("briefing-hero"), 200u) << "the frame looks empty";
}

}  // namespace
}  // namespace rz::test
