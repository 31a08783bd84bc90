#pragma once
// The wiring of the menus' frame into the main form: the button binding at start-up, the menu
// cursor, the intro, the main menu and the quit question.

namespace rz {

class TForm1;

// Until every screen registers its buttons' handlers, a button without one stays unwired;
// once they all do, a missing handler stops the start-up.
inline constexpr bool kEveryMenuButtonHasAHandler = false;

void InstallMenus(TForm1& form);

}  // namespace rz
