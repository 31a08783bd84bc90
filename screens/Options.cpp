/*
 * Runs the options hub as a sliding panel. A button records its choice number and starts the
 * slide-out; UpdateOptions notices when that slide has finished, leaves this state and enters the
 * chosen one. Leaving hides the panel and then saves the settings.
 */
#include "screens/Options.h"

#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_options";
constexpr float kOutX = -500, kOutY = 300;

}  // namespace

void EnterOptions(TForm1& f) {
    ShowScreen(f, gsOptions, kPanel);
    SlideIn(f, kPanel, 300, -500);
}

void UpdateOptions(TForm1& f) {
    SlideStep(f, kPanel);
    // Esc takes the same path as the back button, so the panel slides out before the main menu
    // opens.
    if (f.KeyReleased[27]) b_options_backClick(f);
    RenderScreen(f, gsOptions);
    // With several choices flagged during one slide-out, the lowest number wins.
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsOptions);
        f.EnterState(gsMainMenu);
    } else if (ChoiceDone(f, kPanel, 2)) {
        f.LeaveState(gsOptions);
        f.EnterState(gsGraphicsOptions);
    } else if (ChoiceDone(f, kPanel, 3)) {
        f.LeaveState(gsOptions);
        f.EnterState(gsSoundOptions);
    } else if (ChoiceDone(f, kPanel, 4)) {
        f.LeaveState(gsOptions);
        f.EnterState(gsControlsOptions);
    }
}

void LeaveOptions(TForm1& f) {
    HideScreen(f, kPanel);
    // Every way out of the options writes the settings, so a page's changes are never lost.
    f.SaveConfig();
}

void b_options_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_options_graphicsClick(TForm1& f) {
    ChoiceClick(f, kPanel, 2, kOutX, kOutY);
}

void b_options_soundClick(TForm1& f) {
    ChoiceClick(f, kPanel, 3, kOutX, kOutY);
}

void b_options_controlsClick(TForm1& f) {
    ChoiceClick(f, kPanel, 4, kOutX, kOutY);
}

}  // namespace rz
