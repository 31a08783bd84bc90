#include "screens/SendScoreScreen.h"

#include "screens/HighScoreInsert.h"
#include "screens/ScoreExchange.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_sendscore";
constexpr float kInY = -500, kOutY = 700;
constexpr int kVkEscape = 27;

// Keeps the panel's current Left, so it moves straight up or down.
void SlideOut(TForm1& form, int choice) {
    // The click sounds once the slide-out has ended.
    ChoiceClick(form, kPanel, choice, static_cast<float>(Control(form, kPanel).Left), kOutY, true);
}
}  // namespace

void EnterSendScore(TForm1& form) {
    ShowScreen(form, gsSendScore, kPanel);
    SlideIn(form, kPanel, static_cast<float>(Control(form, kPanel).Left), kInY);
}

void UpdateSendScore(TForm1& form) {
    SlideStep(form, kPanel);
    if (form.KeyReleased[kVkEscape]) b_sendscore_noClick(form);
    RenderScreen(form, gsSendScore);
    if (ChoiceDone(form, kPanel, 1)) {
        SendAndInsertHighScore(form);
        return;
    }
    if (ChoiceDone(form, kPanel, 2)) InsertHighScore(form);
}

void LeaveSendScore(TForm1& form) {
    HideScreen(form, kPanel);
}

void b_sendscore_yesClick(TForm1& form) {
    SlideOut(form, 1);
}

void b_sendscore_noClick(TForm1& form) {
    SlideOut(form, 2);
}

void InsertHighScore(TForm1& form) {
    form.SwitchSong(form.G.EndSong, form.G.MenuSong);
    form.PlaySound("check");
    form.LeaveState(gsSendScore);
    form.LeaveState(gsGame);
    const int row = InsertScoreIntoTable(form.HighScores, form.G.Difficulty, form.G.PlayerName,
                                         form.GetScore());
    if (row > 0) {
        // Kept at once: a session that ends without a close must not lose the score.
        form.SaveConfig();
        form.G.HighScorePage = form.G.Difficulty;
        form.EnterState(gsHighScore);
    } else {
        form.EnterState(gsMainMenu);
    }
}

void SendAndInsertHighScore(TForm1& form) {
    InsertHighScore(form);
    // The table is already updated and the next screen entered: a failed exchange loses
    // nothing.
    SendScoreOnline(form);
}

}  // namespace rz
