#include "screens/ExitToMenuScreen.h"

#include "gameplay/GProc.h"
#include "screens/MenuCursorSwitch.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_exittomm";
constexpr float kOutY = -500;
constexpr int kVkEscape = 27;

void SlideOut(TForm1& form, int choice, bool silent) {
    ChoiceClick(form, kPanel, choice, static_cast<float>(Control(form, kPanel).Left), kOutY,
                silent);
}
}  // namespace

void EnterExitToMenu(TForm1& form) {
    // Opened again while it is still up (a close request from the pause taken on top of it):
    // the scenery is already hidden and must not be flipped back on.
    const bool alreadyOpen = Control(form, kPanel).Visible;
    if (!alreadyOpen) {
        if (form.G.GProc) form.G.GProc->HideDust();
        ToggleScenery(form);
    }
    form.G.GameState = gsExitToMenu;
    SetMenuCursorVisible(form, true);
    form.Mouse.Finalize();
    ShowScreen(form, gsExitToMenu, kPanel);
    TGuiControl& panel = Control(form, kPanel);
    SlideIn(form, kPanel, static_cast<float>(panel.Left), kOutY);
}

void UpdateExitToMenu(TForm1& form) {
    if (form.G.GProc) form.G.GProc->DrawLevelBackground();
    SlideStep(form, kPanel);
    if (form.KeyReleased[kVkEscape]) b_exitmm_noClick(form);
    RenderScreen(form, gsExitToMenu);
    if (ChoiceDone(form, kPanel, 1)) {
        form.LeaveState(gsExitToMenu);
        form.EnterState(gsYourScore);
        if (form.G.GProc) form.G.GProc->ClearAllSprites();
        return;
    }
    if (ChoiceDone(form, kPanel, 2)) {
        form.LeaveState(gsExitToMenu);
        // Back to the game where it stopped: the playing state is not entered again.
        form.G.GameState = gsGame;
        ToggleScenery(form);
    }
}

void LeaveExitToMenu(TForm1& form) {
    HideScreen(form, kPanel);
}

void b_exitmm_yesClick(TForm1& form) {
    form.SwitchSong(form.G.GameSong, form.G.MenuSong);
    SlideOut(form, 1, false);
}

void b_exitmm_noClick(TForm1& form) {
    form.PlaySound("check");
    SetMenuCursorVisible(form, false);
    SlideOut(form, 2, true);
}

}  // namespace rz
