#pragma once
// The quit-to-menu question, asked on top of a running game (state gsExitToMenu).

namespace rz {

class TForm1;

void EnterExitToMenu(TForm1& form);
void UpdateExitToMenu(TForm1& form);
void LeaveExitToMenu(TForm1& form);
void b_exitmm_yesClick(TForm1& form);
void b_exitmm_noClick(TForm1& form);

}  // namespace rz
