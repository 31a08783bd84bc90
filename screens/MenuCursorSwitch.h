#pragma once
// Shows or hides the menu cursor from the in-game screens.

namespace rz {

class TForm1;

// The cursor sprite's Visible flag; nothing when there is no cursor yet.
void SetMenuCursorVisible(TForm1& form, bool visible);

}  // namespace rz
