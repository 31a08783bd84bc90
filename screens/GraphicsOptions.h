#pragma once
// The graphics page: full screen and antialiasing, switched at once on the live device.

namespace rz {

class TForm1;

void EnterGraphicsOptions(TForm1& f);
void UpdateGraphicsOptions(TForm1& f);
void LeaveGraphicsOptions(TForm1& f);
void b_graphics_backClick(TForm1& f);
void b_fullscreenClick(TForm1& f);
void b_antialiasClick(TForm1& f);

}  // namespace rz
