#include "screens/NameEntry.h"

#include "screens/CreatePlayer.h"
#include "screens/GuiEdit.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_entername";
constexpr const char* kEdit = "edit_name1";
constexpr const char* kButton = "b_entername_create";
constexpr float kOutX = 300, kOutY = -500;

}  // namespace

void EnterNameEntry(TForm1& f) {
    ShowScreen(f, gsNameEntry, kPanel);
    f.G.ProfileChanged = false;
    auto& edit = ControlAs<TGuiEdit>(f, kEdit, "TGuiEdit");
    edit.SetText("");
    edit.SetFocus();
    SlideIn(f, kPanel, 200, -500);
}

void UpdateNameEntry(TForm1& f) {
    SlideStep(f, kPanel);
    // No Esc here: the game cannot go on without a player.
    const bool named = !TypedName(f, kEdit, kButton).empty();
    if (f.KeyReleased[13] && named) b_entername_createClick(f);
    RenderScreen(f, gsNameEntry);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsNameEntry);
        f.EnterState(gsMainMenu);
    }
}

void LeaveNameEntry(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_entername_createClick(TForm1& f) {
    auto& edit = ControlAs<TGuiEdit>(f, kEdit, "TGuiEdit");
    // The typed name stays in its box while the screen slides out; a second click there
    // adds nothing.
    if (!f.G.ProfileChanged) AddPlayer(f, TrimName(edit.Text));
    f.G.ProfileChanged = true;
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

}  // namespace rz
