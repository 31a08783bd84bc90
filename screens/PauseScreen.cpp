#include "screens/PauseScreen.h"

#include "gameplay/GProc.h"
#include "screens/MenuCursorSwitch.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {
constexpr int kVkPause = 19;
constexpr int kVkP = 80;
constexpr int kVkF1 = 112;
}  // namespace

void EnterPause(TForm1& form) {
    // Esc and the pause key in one tick: the pause comes over the quit question, which is
    // still waiting for its answer when the pause ends.
    form.G.PausedOver = form.G.GameState == gsExitToMenu ? gsExitToMenu : gsGame;
    form.G.GameState = gsPause;
    SetMenuCursorVisible(form, true);
    if (form.G.GProc) form.G.GProc->HideDust();
}

void UpdatePause(TForm1& form) {
    if (form.G.GProc) form.G.GProc->DrawLevelBackground();
    RenderScreen(form, gsPause);
    if (!form.KeyReleased[kVkPause] && !form.KeyReleased[kVkP] && !form.KeyReleased[kVkF1]) return;
    form.PlaySound("check");
    form.LeaveState(gsPause);
    if (form.G.PausedOver == gsExitToMenu) {
        form.G.GameState = gsExitToMenu;
        SetMenuCursorVisible(form, true);
        return;
    }
    SetMenuCursorVisible(form, false);
    // The game goes on where it stopped: the playing state is not entered again.
    form.G.GameState = gsGame;
}

void LeavePause(TForm1& form) {
    SetMenuCursorVisible(form, false);
}

}  // namespace rz
