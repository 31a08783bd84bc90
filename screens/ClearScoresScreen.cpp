/*
 * Asks whether to clear the high scores. Both buttons and Escape end in choice 1, so the update
 * has one way out, to gsHighScore; the yes handler differs by resetting and saving the tables
 * before it starts that choice.
 */
#include "screens/ClearScoresScreen.h"

#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_clear";
constexpr int kVkEscape = 27;
}  // namespace

void EnterClearScores(TForm1& f) {
    ShowScreen(f, gsClearScores, kPanel);
    SlideIn(f, kPanel, 300, -500);
}

void UpdateClearScores(TForm1& f) {
    SlideStep(f, kPanel);
    // Escape counts as "no": the tables stay as they are.
    if (f.KeyReleased[kVkEscape]) b_clear_noClick(f);
    RenderScreen(f, gsClearScores);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsClearScores);
        f.EnterState(gsHighScore);
    }
}

void LeaveClearScores(TForm1& f) {
    HideScreen(f, kPanel);
}

// The cleared table is kept at once.
void b_clear_yesClick(TForm1& f) {
    f.PlaySound("check");
    f.ResetHighScores();
    f.SaveConfig();
    ChoiceClick(f, kPanel, 1, -500, 300, true);
}

void b_clear_noClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, -500, 300);
}

}  // namespace rz
