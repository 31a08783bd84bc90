#pragma once
// The options hub: the sound, graphics and key-binding pages; leaving it saves the settings.

namespace rz {

class TForm1;

void EnterOptions(TForm1& f);
void UpdateOptions(TForm1& f);
void LeaveOptions(TForm1& f);
void b_options_backClick(TForm1& f);
void b_options_graphicsClick(TForm1& f);
void b_options_soundClick(TForm1& f);
void b_options_controlsClick(TForm1& f);

}  // namespace rz
