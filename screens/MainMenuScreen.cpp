/*
 * Shows the main menu panel and turns its button clicks into state changes. Entering resets the
 * lives and greets the player; each update refreshes the keyboard, checks Escape and draws. Clicks
 * that lead on play a sound, prepare what the next screen needs and call GoTo, which leaves this
 * state before entering the next.
 */
#include "screens/MainMenuScreen.h"

#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/Cursor.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_mainmenu";
constexpr int kEsc = 27;

// Every button but the logo: the click, then straight into the next screen.
void GoTo(TForm1& f, TGameState next) {
    f.LeaveState(gsMainMenu);
    f.EnterState(next);
}

}  // namespace

void EnterMainMenu(TForm1& f) {
    f.G.GameState = gsMainMenu;
    f.G.Battle.Lives = 3;
    f.G.Battle.BonusResetPending = true;
    if (f.Cursor) f.Cursor->Visible = true;
    // The menus take the window's own mouse events.
    f.Mouse.Finalize();
    TGuiControl& panel = Control(f, kPanel);
    panel.Visible = true;
    panel.BringToFront();
    // The literal is converted to CP1251 before the name is joined to it, so PlayerName has to be
    // in that encoding too.
    ControlAs<TGuiLabel>(f, "hello", "a label").SetText(cp1251("Привет, ") + f.G.PlayerName + "!");
}

void UpdateMainMenu(TForm1& f) {
    f.Keyboard.Update();
    // Escape takes the exit button's path, sound included; the frame below is still drawn after
    // the state change.
    if (f.KeyReleased[kEsc]) b_mainmenu_exitClick(f);
    f.RenderFrame();
}

void LeaveMainMenu(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_mainmenu_startgameClick(TForm1& f) {
    f.PlaySound("check");
    // The run is reset before GoTo, because GoTo enters the next state at once.
    f.SetScore(0);
    f.G.PendingScore = 0;
    f.G.CurrentLevel = 1;
    f.GameOverShown = false;
    f.VictoryShown = false;
    GoTo(f, gsChooseDifficulty);
}

void b_mainmenu_highscoreClick(TForm1& f) {
    f.PlaySound("check");
    f.G.HighScorePage = 0;  // easy
    GoTo(f, gsHighScore);
}

void b_mainmenu_optionsClick(TForm1& f) {
    f.PlaySound("check");
    GoTo(f, gsOptions);
}

void b_mainmenu_helpClick(TForm1& f) {
    f.PlaySound("check");
    GoTo(f, gsHelp);
}

void b_mainmenu_exitClick(TForm1& f) {
    f.PlaySound("check");
    GoTo(f, gsExitGame);
}

void b_mainmenu_presshereClick(TForm1& f) {
    f.PlaySound("check");
    GoTo(f, gsChangePlayer);
}

void b_mainmenu_logoClick(TForm1& f) {
    f.OpenFileLink("website.url");
}

}  // namespace rz
