#pragma once
// The wiring of the menus' frame into the main form: the button binding at start-up, the menu
// cursor, the intro, the main menu and the quit question.

namespace rz {

class TForm1;

void InstallMenus(TForm1& form);

}  // namespace rz
