#pragma once
// The pause, taken on top of a running game (state gsPause); it has no panel.

namespace rz {

class TForm1;

void EnterPause(TForm1& form);
void UpdatePause(TForm1& form);
void LeavePause(TForm1& form);

}  // namespace rz
