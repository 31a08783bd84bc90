#pragma once
// The difficulty of a new game (state gsChooseDifficulty); a choice leads to the briefing.

namespace rz {

class TForm1;

void EnterChooseDifficulty(TForm1& form);
void UpdateChooseDifficulty(TForm1& form);
void LeaveChooseDifficulty(TForm1& form);
void b_choosedif_backClick(TForm1& form);
void b_choosedif_easyClick(TForm1& form);
void b_choosedif_mediumClick(TForm1& form);
void b_choosedif_hardClick(TForm1& form);

}  // namespace rz
