#pragma once
// Registers the in-game and end-of-game screens: the quit-to-menu question, the pause, the
// stage-complete screen, the difficulty choice, game over, victory, the final score, the
// country entry and the send-score question.

namespace rz {

class TForm1;

void InstallInGameScreens(TForm1& form);

}  // namespace rz
