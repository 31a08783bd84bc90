/*
 * Shows the victory panel for 500 updates, then moves on to the score screen. EnterVictory also
 * clears the sprites and leaves gsGame.
 */
#include "screens/VictoryScreen.h"

#include "gameplay/GProc.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_scene_victory";
constexpr int kSceneFrames = 500;
}  // namespace

void EnterVictory(TForm1& form) {
    form.Mouse.Finalize();
    form.G.GameState = gsVictory;
    form.SwitchSong(form.G.GameSong, form.G.EndSong);
    if (form.G.GProc) form.G.GProc->ClearAllSprites();
    form.LeaveState(gsGame);
    // The form's counter is shared between screens, so it must restart here or the scene would be
    // cut short.
    form.FrameCounter = 0;
    TGuiControl& panel = Control(form, kPanel);
    panel.Visible = true;
    panel.BringToFront();
    form.VictoryShown = true;
}

void UpdateVictory(TForm1& form) {
    // Counted before drawing: the 500th update still renders the scene, then leaves it.
    if (form.FrameCounter < kSceneFrames) form.FrameCounter += 1;
    RenderScreen(form, gsVictory);
    if (form.FrameCounter >= kSceneFrames) {
        form.LeaveState(gsVictory);
        form.EnterState(gsYourScore);
    }
}

void LeaveVictory(TForm1& form) {
    HideScreen(form, kPanel);
}

}  // namespace rz
