/*
 * Runs the difficulty screen of a new game. A level button stores 0, 1 or 2 in G.Difficulty at
 * once and registers choice 2, while back and Escape register choice 1 and leave the difficulty
 * alone. Update changes state only when ChoiceDone reports the choice, to the cut scene or the
 * main menu.
 */
#include "screens/ChooseDifficultyScreen.h"

#include <cstdint>

#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_choosedif";
constexpr float kOutY = -500;
constexpr int kVkEscape = 27;

void SlideOut(TForm1& form, int choice, bool silent) {
    // The panel's own Left is passed as the horizontal target, so it moves only vertically.
    ChoiceClick(form, kPanel, choice, static_cast<float>(Control(form, kPanel).Left), kOutY,
                silent);
}

// The click sounds when the slide-out ends, not here; a second choice before then wins.
void Choose(TForm1& form, std::uint8_t difficulty) {
    form.G.Difficulty = difficulty;
    SlideOut(form, 2, true);
}
}  // namespace

void EnterChooseDifficulty(TForm1& form) {
    ShowScreen(form, gsChooseDifficulty, kPanel);
    SlideIn(form, kPanel, static_cast<float>(Control(form, kPanel).Left), kOutY);
}

void UpdateChooseDifficulty(TForm1& form) {
    SlideStep(form, kPanel);
    if (form.KeyReleased[kVkEscape]) b_choosedif_backClick(form);
    RenderScreen(form, gsChooseDifficulty);
    if (ChoiceDone(form, kPanel, 1)) {
        form.LeaveState(gsChooseDifficulty);
        form.EnterState(gsMainMenu);
        // Stops here so that choice 2 is not tested once the state has changed.
        return;
    }
    if (ChoiceDone(form, kPanel, 2)) {
        form.SwitchSong(form.G.MenuSong, form.G.IntroSong);
        // The click sound that Choose held back.
        form.PlaySound("check");
        form.LeaveState(gsChooseDifficulty);
        form.EnterState(gsCutScene);
    }
}

void LeaveChooseDifficulty(TForm1& form) {
    HideScreen(form, kPanel);
}

void b_choosedif_backClick(TForm1& form) {
    SlideOut(form, 1, false);
}

void b_choosedif_easyClick(TForm1& form) {
    Choose(form, 0);
}

void b_choosedif_mediumClick(TForm1& form) {
    Choose(form, 1);
}

void b_choosedif_hardClick(TForm1& form) {
    Choose(form, 2);
}

}  // namespace rz
