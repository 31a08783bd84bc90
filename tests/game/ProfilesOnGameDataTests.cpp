// The first start of the whole installed game with its own data and layout: the intro asks
// for a name, the main menu greets it, a second profile is made from the list, and both are
// in the settings file after closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Install.h"
#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/ConfigFile.h"
#include "tests/game/InstalledGameFixture.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class ProfilesOnGameData : public test::InstalledGame {
  protected:
    std::string Hello() { return ControlAs<TGuiLabel>(*form, "hello").Text; }
};

TEST_F(ProfilesOnGameData, TheFirstNameThenASecondProfileAndBothKeptInTheSettings) {
    ASSERT_EQ(form->G.PlayerCount, 0);
    TickWhile(gsIntro);
    ASSERT_EQ(form->G.GameState, gsNameEntry);
    Tick(5);
    Key(13);  // nothing typed yet: Return is ignored
    Tick();
    EXPECT_EQ(form->G.GameState, gsNameEntry);
    Type(cp1251("  Петя "));
    Tick();
    Key(13);
    TickWhile(gsNameEntry);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Hello(), cp1251("Привет, Петя!"));

    ClickOn("b_mainmenu_presshere");
    ASSERT_EQ(form->G.GameState, gsChangePlayer);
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
    EXPECT_EQ(ControlAs<TGuiListBox>(*form, "players").ItemIndex, 1);
    Key(27);
    TickWhile(gsChangePlayer);
    ASSERT_EQ(form->G.GameState, gsMainMenu);
    EXPECT_EQ(Hello(), cp1251("Привет, Оля!"));

    form->FormClose();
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
