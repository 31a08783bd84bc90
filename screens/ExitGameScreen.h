#pragma once
// The quit question: "yes" goes on to the exit screen, through which the program ends; "no"
// and Esc go back to the main menu.

namespace rz {

class TForm1;

void EnterExitGame(TForm1& f);
void UpdateExitGame(TForm1& f);
void LeaveExitGame(TForm1& f);

void b_exit_yesClick(TForm1& f);
void b_exit_noClick(TForm1& f);

}  // namespace rz
