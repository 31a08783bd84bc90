#pragma once
// The victory scene after level 15 (state gsVictory), then the final score.

namespace rz {

class TForm1;

void EnterVictory(TForm1& form);
void UpdateVictory(TForm1& form);
void LeaveVictory(TForm1& form);

}  // namespace rz
