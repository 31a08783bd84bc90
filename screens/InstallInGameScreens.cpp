/*
 * Binds the in-game and end-of-game states and their buttons to free functions through two local
 * helpers. State turns three function pointers into the enter, update and leave callbacks of one
 * state, and Button turns one into a click callback; both store the result in the form's tables.
 * The callbacks keep a pointer to the form, which therefore has to outlive them.
 */
#include "screens/InstallInGameScreens.h"

#include "screens/ChooseDifficultyScreen.h"
#include "screens/CountryScreen.h"
#include "screens/ExitToMenuScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/PauseScreen.h"
#include "screens/SendScoreScreen.h"
#include "screens/StageCompleteScreen.h"
#include "screens/VictoryScreen.h"
#include "screens/YourScoreScreen.h"
#include "shell/Form1.h"

namespace rz {

namespace {
using Handler = void (*)(TForm1&);

// The three handlers have the same type, so the compiler accepts them in any order: pass enter,
// update, leave. They are captured by value because the parameters are gone by the time a callback
// runs.
void State(TForm1& form, TGameState state, Handler enter, Handler update, Handler leave) {
    TForm1* f = &form;
    form.StateHandlers[state] = {[f, enter] { enter(*f); }, [f, update] { update(*f); },
                                 [f, leave] { leave(*f); }};
}

void Button(TForm1& form, const char* name, Handler click) {
    TForm1* f = &form;
    form.ButtonHandlers[name] = [f, click] { click(*f); };
}
}  // namespace

void InstallInGameScreens(TForm1& form) {
    State(form, gsExitToMenu, EnterExitToMenu, UpdateExitToMenu, LeaveExitToMenu);
    State(form, gsPause, EnterPause, UpdatePause, LeavePause);
    State(form, gsStageComplete, EnterStageComplete, UpdateStageComplete, LeaveStageComplete);
    State(form, gsChooseDifficulty, EnterChooseDifficulty, UpdateChooseDifficulty,
          LeaveChooseDifficulty);
    State(form, gsGameOver, EnterGameOver, UpdateGameOver, LeaveGameOver);
    State(form, gsVictory, EnterVictory, UpdateVictory, LeaveVictory);
    State(form, gsYourScore, EnterYourScore, UpdateYourScore, LeaveYourScore);
    State(form, gsCountry, EnterCountry, UpdateCountry, LeaveCountry);
    State(form, gsSendScore, EnterSendScore, UpdateSendScore, LeaveSendScore);

    // A click on b_exitmm_yes, for example, ends up calling b_exitmm_yesClick(form).
    Button(form, "b_exitmm_yes", b_exitmm_yesClick);
    Button(form, "b_exitmm_no", b_exitmm_noClick);
    Button(form, "b_yourscore_next", b_yourscore_nextClick);
    Button(form, "b_sendscore_yes", b_sendscore_yesClick);
    Button(form, "b_sendscore_no", b_sendscore_noClick);
    Button(form, "b_choosedif_back", b_choosedif_backClick);
    Button(form, "b_choosedif_easy", b_choosedif_easyClick);
    Button(form, "b_choosedif_medium", b_choosedif_mediumClick);
    Button(form, "b_choosedif_hard", b_choosedif_hardClick);
    Button(form, "b_stagecomplete_next", b_stagecomplete_nextClick);
    Button(form, "b_ycountry_next", b_ycountry_nextClick);
}

}  // namespace rz
