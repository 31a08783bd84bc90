#include "screens/StageCompleteScreen.h"

#include <string>

#include "gameplay/GProc.h"
#include "platform/gui/GuiClasses.h"
#include "screens/MenuCursorSwitch.h"
#include "screens/ScoreCountUp.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_stagecomplete";
constexpr const char* kScore = "sc_score";
constexpr const char* kNext = "b_stagecomplete_next";
constexpr float kOutY = -500;
constexpr int kVkReturn = 13;
// Ticks before the panel shows, and before the count starts.
constexpr int kShowAt = 50;
constexpr int kCountAfter = 200;
}  // namespace

void EnterStageComplete(TForm1& form) {
    if (form.G.GProc) form.G.GProc->HideDust();
    form.G.GameState = gsStageComplete;
    form.PlaySound("stagecomplete");
    form.FrameCounter = 0;
    ControlAs<TGuiLabel>(form, kScore).SetText("0");
    form.G.ScreenChoice.fill(false);
    // The panel slides in while still hidden; it shows a little later.
    SlideIn(form, kPanel, static_cast<float>(Control(form, kPanel).Left), kOutY);
}

void UpdateStageComplete(TForm1& form) {
    const std::int32_t score = form.GetScore();
    const std::int32_t n = form.FrameCounter;
    SlideStep(form, kPanel);
    if (n == kShowAt) {
        TGuiControl& panel = Control(form, kPanel);
        panel.Visible = true;
        panel.BringToFront();
        form.Mouse.Finalize();
        SetMenuCursorVisible(form, true);
    }
    bool done = false;
    if (n > kCountAfter) done = CountUpStep(ControlAs<TGuiLabel>(form, kScore), score);
    // With no score the counter stops at 200 and nothing is counted.
    if (static_cast<std::int64_t>(n) < static_cast<std::int64_t>(score) + kCountAfter)
        form.FrameCounter = n + 1;
    RenderScreen(form, gsStageComplete);
    if (done || score == 0) {
        Control(form, kNext).Visible = true;
        if (form.KeyReleased[kVkReturn]) b_stagecomplete_nextClick(form);
    }
    if (!ChoiceDone(form, kPanel, 1)) return;
    form.LeaveState(gsStageComplete);
    form.LeaveState(gsGame);
    TGProc* gproc = form.G.GProc.get();
    const std::int32_t level = form.G.CurrentLevel;
    if (level >= 15) {
        form.EnterState(gsVictory);
    } else if (level == 5 || level == 10) {
        // A new act: a new battlefield after the briefing.
        if (gproc) gproc->ClearAllSprites();
        form.G.CurrentLevel = level + 1;
        form.EnterState(gsCutScene);
    } else {
        // The redoubt, the grid, the mushrooms and the scenery carry over.
        if (gproc) gproc->ClearBattlefield();
        form.G.CurrentLevel = level + 1;
        if (gproc) gproc->InitLevel();
        form.EnterState(gsGame);
    }
}

void LeaveStageComplete(TForm1& form) {
    Control(form, kNext).Visible = false;
    HideScreen(form, kPanel);
}

void b_stagecomplete_nextClick(TForm1& form) {
    ChoiceClick(form, kPanel, 1, static_cast<float>(Control(form, kPanel).Left), kOutY, true);
}

}  // namespace rz
