/*
 * Shows the saved profiles in a list and turns a button press into the next screen. Entering
 * copies the names and the current index into the list box. The click handlers only start choice
 * 1, 2 or 3; the update polls ChoiceDone for that number and then changes state. Leaving writes
 * the list's selection back to the game state.
 */
#include "screens/ChangePlayer.h"

#include <algorithm>

#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_change";
constexpr float kOutX = -500, kOutY = 300;

}  // namespace

void EnterChangePlayer(TForm1& f) {
    ShowScreen(f, gsChangePlayer, kPanel);
    auto& list = ControlAs<TGuiListBox>(f, "players", "TGuiListBox");
    list.Items.clear();
    for (std::int32_t i = 0; i < f.G.PlayerCount; ++i)
        list.Items.push_back(f.Players[static_cast<std::size_t>(i)]);
    list.ItemIndex = f.G.CurrentPlayer;
    // Without a profile the list can only make one: the game needs a player.
    Control(f, "b_change_back").Enabled = f.G.PlayerCount > 0;
    Control(f, "b_change_delete").Enabled = f.G.PlayerCount > 0;
    // Ten profiles is the limit: at 10 the create button is disabled, at 9 it still works.
    Control(f, "b_change_create").Enabled = f.G.PlayerCount != 10;
    SlideIn(f, kPanel, kOutX, kOutY);
}

void UpdateChangePlayer(TForm1& f) {
    SlideStep(f, kPanel);
    // Escape needs the same test as the back button, because it calls the handler directly and
    // does not look at Enabled.
    if (f.KeyReleased[27] && f.G.PlayerCount > 0) b_change_backClick(f);
    RenderScreen(f, gsChangePlayer);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsChangePlayer);
        f.EnterState(gsMainMenu);
    } else if (ChoiceDone(f, kPanel, 2)) {
        f.LeaveState(gsChangePlayer);
        f.EnterState(gsDeletePlayer);
    } else if (ChoiceDone(f, kPanel, 3)) {
        f.LeaveState(gsChangePlayer);
        f.EnterState(gsCreatePlayer);
    }
}

void LeaveChangePlayer(TForm1& f) {
    HideScreen(f, kPanel);
    // Whichever way the list is left, its selection becomes the current profile.
    const auto& list = ControlAs<TGuiListBox>(f, "players", "TGuiListBox");
    // With no profiles this gives 0 rather than -1, which keeps the clamp range valid. With three
    // profiles last is 2, so an ItemIndex of -1 becomes 0 and 5 becomes 2.
    const std::int32_t last = std::max(f.G.PlayerCount - 1, 0);
    const std::int32_t before = f.G.CurrentPlayer;
    f.G.CurrentPlayer = std::clamp(list.ItemIndex, 0, last);
    f.G.PlayerName = f.Players[static_cast<std::size_t>(f.G.CurrentPlayer)];
    if (f.G.CurrentPlayer != before) f.SaveConfig();
}

void b_change_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_change_deleteClick(TForm1& f) {
    ChoiceClick(f, kPanel, 2, kOutX, kOutY);
}

void b_change_createClick(TForm1& f) {
    ChoiceClick(f, kPanel, 3, kOutX, kOutY);
}

}  // namespace rz
