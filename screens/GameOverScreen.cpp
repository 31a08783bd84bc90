/*
 * Runs the end-of-game scene on a frame counter. Entry clears the sprites, closes the playing
 * state and changes the music; the updates then bring up the banner and finally move on to the
 * score.
 */
#include "screens/GameOverScreen.h"

#include "gameplay/GProc.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_gameover";
// The banner shows over the picture from the 61st frame; the scene lasts 500.
constexpr int kBannerAt = 60;
constexpr int kSceneFrames = 500;
}  // namespace

void EnterGameOver(TForm1& form) {
    form.G.GameState = gsGameOver;
    if (form.G.GProc) form.G.GProc->ClearAllSprites();
    form.LeaveState(gsGame);
    form.FrameCounter = 0;
    form.Mouse.Finalize();
    form.SwitchSong(form.G.GameSong, form.G.EndSong);
    form.PlaySound("gameover");
    form.Timer1.Enabled = false;
    form.GameOverShown = true;
}

void UpdateGameOver(TForm1& form) {
    // Compared for equality so that the panel is shown and raised once, not on each later frame.
    if (form.FrameCounter == kBannerAt) {
        TGuiControl& panel = Control(form, kPanel);
        panel.Visible = true;
        panel.BringToFront();
    }
    RenderScreen(form, gsGameOver);
    form.FrameCounter += 1;
    // The counter grows after the frame is rendered, so values 0 to 499 are drawn, 500 frames in
    // all.
    if (form.FrameCounter >= kSceneFrames) {
        form.LeaveState(gsGameOver);
        form.EnterState(gsYourScore);
    }
}

void LeaveGameOver(TForm1& form) {
    HideScreen(form, kPanel);
}

}  // namespace rz
