#pragma once
// The game-over scene after the hero's last life (state gsGameOver), then the final score.

namespace rz {

class TForm1;

void EnterGameOver(TForm1& form);
void UpdateGameOver(TForm1& form);
void LeaveGameOver(TForm1& form);

}  // namespace rz
