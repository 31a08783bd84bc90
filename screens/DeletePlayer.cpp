/*
 * Asks whether to delete the current profile and, on yes, takes it out of the player list. Both
 * answers slide the panel out under the same choice number, so the update returns to the profile
 * list either way. The removal happens in the click itself, and ProfileChanged, cleared on entry,
 * limits it to one per visit.
 */
#include "screens/DeletePlayer.h"

#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_delete";
constexpr float kOutX = 300, kOutY = -500;

std::string& Slot(TForm1& f, std::int32_t i) {
    return f.Players[static_cast<std::size_t>(i)];
}

}  // namespace

void RemoveCurrentPlayer(TForm1& f) {
    const std::int32_t c = f.G.CurrentPlayer;
    const std::int32_t n = f.G.PlayerCount;
    if (n <= 0 || c < 0 || c >= n) return;
    if (c == n - 1) {
        Slot(f, n - 1).clear();
        // A sole profile leaves the index at 0, which still names a valid, now empty slot.
        if (n > 1) f.G.CurrentPlayer = c - 1;
    } else {
        // With A, B, C and B current, C moves into slot 1, slot 2 is cleared, and the unchanged
        // index 1 now means C.
        for (std::int32_t j = c + 1; j < n; ++j) Slot(f, j - 1) = Slot(f, j);
        Slot(f, n - 1).clear();
    }
    f.G.PlayerCount = n - 1;
}

void EnterDeletePlayer(TForm1& f) {
    ShowScreen(f, gsDeletePlayer, kPanel);
    f.G.ProfileChanged = false;
    ControlAs<TGuiLabel>(f, "delete_name", "TGuiLabel").SetText(Slot(f, f.G.CurrentPlayer));
    SlideIn(f, kPanel, 200, -500);
}

void UpdateDeletePlayer(TForm1& f) {
    SlideStep(f, kPanel);
    if (f.KeyReleased[27]) b_delete_noClick(f);
    RenderScreen(f, gsDeletePlayer);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsDeletePlayer);
        f.EnterState(gsChangePlayer);
    }
}

void LeaveDeletePlayer(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_delete_yesClick(TForm1& f) {
    // "No" before it still lets "yes" delete; a second "yes" while it slides out would take
    // the next profile as well.
    const bool removing = !f.G.ProfileChanged;
    if (removing) RemoveCurrentPlayer(f);
    f.G.ProfileChanged = true;
    f.G.PlayerName = Slot(f, f.G.CurrentPlayer);
    if (removing) f.SaveConfig();
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_delete_noClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

}  // namespace rz
