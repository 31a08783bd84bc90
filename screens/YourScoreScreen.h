#pragma once
// The final score counting up (state gsYourScore), after every way a game ends.

namespace rz {

class TForm1;

void EnterYourScore(TForm1& form);
void UpdateYourScore(TForm1& form);
void LeaveYourScore(TForm1& form);
void b_yourscore_nextClick(TForm1& form);

}  // namespace rz
