/*
 * Asks whether to quit and slides the panel away on either answer. Yes passes choice 1 and no
 * passes choice 2, and the update step leaves for the share screen or the main menu according to
 * which of them is reported done.
 */
#include "screens/ExitGameScreen.h"

#include "screens/Cursor.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_exitgame";
constexpr float kInX = 300, kInY = -500;
constexpr float kOutX = -500, kOutY = 300;
constexpr int kEsc = 27;

}  // namespace

void EnterExitGame(TForm1& f) {
    ShowScreen(f, gsExitGame, kPanel);
    SlideIn(f, kPanel, kInX, kInY);
}

void UpdateExitGame(TForm1& f) {
    SlideStep(f, kPanel);
    if (f.KeyReleased[kEsc]) b_exit_noClick(f);
    RenderScreen(f, gsExitGame);
    // One transition a tick: with both answers given during the slide-out, "yes" is taken.
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsExitGame);
        f.EnterState(gsShareScreen);
    } else if (ChoiceDone(f, kPanel, 2)) {
        f.LeaveState(gsExitGame);
        f.EnterState(gsMainMenu);
    }
}

void LeaveExitGame(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_exit_yesClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY, true);
}

void b_exit_noClick(TForm1& f) {
    f.PlaySound("check");
    // The pointer disappears as soon as the slide-out starts, not when the menu is entered. The
    // sprite may not exist, hence the test.
    if (f.Cursor) f.Cursor->Visible = false;
    ChoiceClick(f, kPanel, 2, kOutX, kOutY, true);
}

}  // namespace rz
