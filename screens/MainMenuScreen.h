#pragma once
// The main menu, the hub of the front end. It does not slide: its buttons change the state
// inside the click.

namespace rz {

class TForm1;

void EnterMainMenu(TForm1& f);
void UpdateMainMenu(TForm1& f);
void LeaveMainMenu(TForm1& f);

void b_mainmenu_startgameClick(TForm1& f);
void b_mainmenu_highscoreClick(TForm1& f);
void b_mainmenu_optionsClick(TForm1& f);
void b_mainmenu_helpClick(TForm1& f);
void b_mainmenu_exitClick(TForm1& f);
void b_mainmenu_presshereClick(TForm1& f);
void b_mainmenu_logoClick(TForm1& f);

}  // namespace rz
