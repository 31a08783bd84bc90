#pragma once
// The key-binding page: move right, move left and fire, each in a key-capture box.

namespace rz {

class TForm1;

void EnterControlsOptions(TForm1& f);
void UpdateControlsOptions(TForm1& f);
void LeaveControlsOptions(TForm1& f);
void b_controls_backClick(TForm1& f);
void b_controls_defaultClick(TForm1& f);

}  // namespace rz
