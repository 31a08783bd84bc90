#pragma once
// The clear-table question (gsClearScores): "yes" resets the tables of all three
// difficulties; both answers return to the high scores.

namespace rz {

class TForm1;

void EnterClearScores(TForm1& f);
void UpdateClearScores(TForm1& f);
void LeaveClearScores(TForm1& f);
void b_clear_yesClick(TForm1& f);
void b_clear_noClick(TForm1& f);

}  // namespace rz
