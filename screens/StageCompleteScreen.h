#pragma once
// The won stage (state gsStageComplete): the score counts up, then the next level, the
// briefing before levels 6 and 11, or the victory after level 15.

namespace rz {

class TForm1;

void EnterStageComplete(TForm1& form);
void UpdateStageComplete(TForm1& form);
void LeaveStageComplete(TForm1& form);
void b_stagecomplete_nextClick(TForm1& form);

}  // namespace rz
