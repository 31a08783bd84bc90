#pragma once
// The intro: the logo fades in and out over 490 ticks, then the main menu or, with no player
// profile yet, the first-name entry.

namespace rz {

class TForm1;

void EnterIntro(TForm1& f);
void UpdateIntro(TForm1& f);
void LeaveIntro(TForm1& f);

}  // namespace rz
