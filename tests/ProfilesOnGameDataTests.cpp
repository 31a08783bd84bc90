// The first start of the whole installed game with its own data and layout: the intro asks
// for a name, the main menu greets it, a second profile is made from the list, and both are
// in the settings file after closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/ConfigFile.h"
#include "shell/Install.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// The fixture runs the whole game on the fake platform, and input goes in through the window's own
// event handlers. The members are destroyed in reverse order, so the form goes before the fake
// platform and the temporary directory.
class ProfilesOnGameData : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path game(RZ_GAME_DIR);
        // A skip here returns before the form is made; TearDown then resets an empty pointer,
        // which does nothing.
        if (!fs::exists(game / "Data" / "gfx.vrk")) GTEST_SKIP() << "no game directory";
        // Copying just Data leaves a settings file beside it behind, so the game starts with no
        // profiles, as the first assertion of the test checks.
        fs::copy(game / "Data", dir.Path() / "Data", fs::copy_options::recursive);
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
        InstallGame(*form);
        // The message box text is read only when the assertion fails, so an empty list after a
        // good start does no harm.
        ASSERT_TRUE(form->FormCreate()) << fake.messageBox.shown.at(0);
    }
    void TearDown() override { form.reset(); }

    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->TimerTimer();
    }
    // Stops after n ticks even if the state never changes, so a caller has to check the state
    // afterwards.
    void TickWhile(TGameState state, int n = 1000) {
        for (int i = 0; i < n && form->G.GameState == state; ++i) Tick();
    }
    void Key(int key) {
        fake.window.Events.OnKeyDown(key);
        fake.window.Events.OnKeyUp(key);
    }
    void Type(const std::string& cp) { fake.window.Events.OnChar(cp); }
    // The click goes to the middle of the rectangle the control has at this moment: edges 100 and
    // 260 give x = 180. A panel still sliding would be hit where it is now, so the test lets it
    // come to rest first.
    void ClickOn(const std::string& name) {
        const IntRect r = Control(*form, name).GetScreenRect();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        fake.window.Events.OnMouseDown(0, x, y);
        fake.window.Events.OnMouseUp(0, x, y);
    }
    std::string Hello() { return ControlAs<TGuiLabel>(*form, "hello").Text; }

    testing::TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

TEST_F(ProfilesOnGameData, TheFirstNameThenASecondProfileAndBothKeptInTheSettings) {
    ASSERT_EQ(form->G.PlayerCount, 0);
    TickWhile(gsIntro);
    ASSERT_EQ(form->G.GameState, gsNameEntry);
    Tick(5);
    Key(13);  // nothing typed yet: Return is ignored
    Tick();
    EXPECT_EQ(form->G.GameState, gsNameEntry);
    // The spaces around the name are there on purpose: the greeting below must show it without
    // them.
    Type(cp1251("  Петя "));
    Tick();
    Key(13);
    TickWhile(gsNameEntry);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Hello(), cp1251("Привет, Петя!"));

    ClickOn("b_mainmenu_presshere");
    ASSERT_EQ(form->G.GameState, gsChangePlayer);
    // Gives the panel time to slide in before its list is read and its button is clicked.
    Tick(101);
    EXPECT_EQ(ControlAs<TGuiListBox>(*form, "players").Items,
              std::vector<std::string>{cp1251("Петя")});
    ClickOn("b_change_create");
    TickWhile(gsChangePlayer);
    ASSERT_EQ(form->G.GameState, gsCreatePlayer);
    Type(cp1251("Оля"));
    Tick();
    Key(13);
    TickWhile(gsCreatePlayer);
    ASSERT_EQ(form->G.GameState, gsChangePlayer);
    Tick(101);
    // Indexes start at 0, so 1 is the profile just created: it has become the selected one.
    EXPECT_EQ(ControlAs<TGuiListBox>(*form, "players").ItemIndex, 1);
    Key(27);
    TickWhile(gsChangePlayer);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Hello(), cp1251("Привет, Оля!"));

    form->FormClose();
    // The settings are read into fresh variables, so the checks below see what closing wrote to
    // the file and not what the form still holds in memory.
    TGameVars g;
    std::array<std::string, 10> players;
    std::array<THighScoreEntry, 11> scores;
    EXPECT_FALSE(ReadConfig(testing::ReadFile(form->ConfigPath()), {g, players, scores}).damaged);
    EXPECT_EQ(g.PlayerCount, 2);
    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(players[0], cp1251("Петя"));
    EXPECT_EQ(players[1], cp1251("Оля"));
}

}  // namespace
}  // namespace rz
