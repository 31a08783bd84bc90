/*
 * Slides in the score panel, counts the score up and goes on to gsCountry. EnterYourScore resets
 * the shared frame counter, which then times both the count and the way out. The button and Return
 * only start a choice; UpdateYourScore changes state when ChoiceDone reports it.
 */
#include "screens/YourScoreScreen.h"

#include "platform/gui/GuiClasses.h"
#include "screens/MenuCursorSwitch.h"
#include "screens/ScoreCountUp.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_yourscoreis";
constexpr const char* kScore = "yourscore";
constexpr const char* kNext = "b_yourscore_next";
constexpr float kInY = -500, kOutY = 700;
constexpr int kVkReturn = 13;
// The count starts after 40 frames; Return and the next button wait for 100.
constexpr int kCountAfter = 40;
constexpr int kNextAfter = 100;
}  // namespace

void EnterYourScore(TForm1& form) {
    form.G.GameState = gsYourScore;
    SetMenuCursorVisible(form, true);
    form.Mouse.Finalize();
    form.FrameCounter = 0;
    ControlAs<TGuiLabel>(form, kScore).SetText("0");
    // Hidden on entry because UpdateYourScore only ever turns it on.
    Control(form, kNext).Visible = false;
    ShowScreen(form, gsYourScore, kPanel);
    SlideIn(form, kPanel, static_cast<float>(Control(form, kPanel).Left), kInY);
}

void UpdateYourScore(TForm1& form) {
    SlideStep(form, kPanel);
    // Return leaves even while the count is still running.
    if (form.KeyReleased[kVkReturn] && form.FrameCounter > kNextAfter) b_yourscore_nextClick(form);
    bool complete = false;
    // The counter rises at the end of each update, so the first step is taken when it reads 41, in
    // the 42nd update.
    if (form.FrameCounter > kCountAfter)
        complete = CountUpStep(ControlAs<TGuiLabel>(form, kScore), form.GetScore());
    // Both conditions are needed: a small score may finish counting well before frame 100, a large
    // one long after.
    if (form.FrameCounter > kNextAfter && complete) Control(form, kNext).Visible = true;
    form.FrameCounter += 1;
    RenderScreen(form, gsYourScore);
    if (ChoiceDone(form, kPanel, 1)) {
        form.LeaveState(gsYourScore);
        form.EnterState(gsCountry);
    }
}

void LeaveYourScore(TForm1& form) {
    HideScreen(form, kPanel);
}

void b_yourscore_nextClick(TForm1& form) {
    ChoiceClick(form, kPanel, 1, static_cast<float>(Control(form, kPanel).Left), kOutY);
}

}  // namespace rz
