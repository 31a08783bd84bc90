#pragma once
// The playing state's handlers, the start of a new game and the wiring of the gameplay into
// the main form.

#include <cstdint>

namespace rz {

class TForm1;

void EnterGame(TForm1& form);
// One tick of play: the level background, the frame (every game object's step and the
// head-up display), Esc and the pause keys, then the controller's tick.
void UpdateGame(TForm1& form);
void LeaveGame(TForm1& form);

// A new game, as the main menu's start and the difficulty choice set it up: three lives, the
// bonus table to be reset, score 0, level 1.
void NewGame(TForm1& form, std::uint8_t difficulty);

// Registers the playing state's handlers, the start-up hooks and the drawing hooks.
void InstallGameplay(TForm1& form);

}  // namespace rz
