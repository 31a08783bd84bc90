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
    // Esc and the pause key in one tick open the quit question under the pause; it is still
    // waiting for its answer, so the pause returns to it rather than to a game with the
    // question's panel and hidden scenery left behind.
    if (Control(form, "scr_exittomm").Visible) {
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
