#include "screens/CreatePlayer.h"

#include "screens/GuiEdit.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_create";
constexpr const char* kEdit = "edit_name";
constexpr const char* kButton = "b_create_create";
constexpr float kOutX = 300, kOutY = -500;

}  // namespace

std::string TrimName(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = typed.find_last_not_of(' ');
    return std::string(typed.substr(first, last - first + 1));
}

void AddPlayer(TForm1& f, const std::string& name) {
    if (name.empty() || f.G.PlayerCount >= 10) return;
    f.Players[static_cast<std::size_t>(f.G.PlayerCount)] = name;
    ++f.G.PlayerCount;
    f.G.CurrentPlayer = f.G.PlayerCount - 1;
    f.G.PlayerName = name;
    // Kept at once: a session that ends without a close must not lose the new player.
    f.SaveConfig();
}

std::string TypedName(TForm1& f, const std::string& edit, const std::string& button) {
    std::string name = TrimName(ControlAs<TGuiEdit>(f, edit, "TGuiEdit").Text);
    Control(f, button).Enabled = !name.empty();
    return name;
}

void EnterCreatePlayer(TForm1& f) {
    ShowScreen(f, gsCreatePlayer, kPanel);
    f.G.ProfileChanged = false;
    auto& edit = ControlAs<TGuiEdit>(f, kEdit, "TGuiEdit");
    edit.SetText("");
    edit.SetFocus();
    SlideIn(f, kPanel, 200, -500);
}

void UpdateCreatePlayer(TForm1& f) {
    SlideStep(f, kPanel);
    // Esc goes back to the list without a click and without a new profile.
    if (f.KeyReleased[27]) ChoiceClick(f, kPanel, 1, kOutX, kOutY, true);
    // This must run on each tick, since the call also refreshes the button's Enabled flag. Return
    // needs the result as well, because it reaches the handler without going through the button.
    const bool named = !TypedName(f, kEdit, kButton).empty();
    if (f.KeyReleased[13] && named) b_create_createClick(f);
    RenderScreen(f, gsCreatePlayer);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsCreatePlayer);
        f.EnterState(gsChangePlayer);
    }
}

void LeaveCreatePlayer(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_create_createClick(TForm1& f) {
    auto& edit = ControlAs<TGuiEdit>(f, kEdit, "TGuiEdit");
    // The typed name stays in its box while the screen slides out; a second click there
    // adds nothing.
    if (!f.G.ProfileChanged) AddPlayer(f, TrimName(edit.Text));
    // Set even when AddPlayer turned the name down because the list is full, so a visit makes one
    // attempt at most.
    f.G.ProfileChanged = true;
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

}  // namespace rz
