#pragma once
// Fills the main form's state handlers and hooks with every part of the game.

namespace rz {

class TForm1;

// Called once, after the form is constructed and before FormCreate.
void InstallGame(TForm1& form);

}  // namespace rz
