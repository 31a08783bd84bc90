#pragma once
// The exit screen's state: its handlers, its creation at start-up and its drawing, countdown
// and click hooks.

namespace rz {

class TForm1;

void EnterShareScreen(TForm1& form);
void UpdateShareScreen(TForm1& form);
void LeaveShareScreen(TForm1& form);

void InstallShare(TForm1& form);

}  // namespace rz
