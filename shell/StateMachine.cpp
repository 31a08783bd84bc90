// The three dispatchers over the game state. They only call the registered handlers; the
// enter handlers store their own value in GameState.

#include "shell/Form1.h"

namespace rz {

namespace {

// Null for values outside the table; values without handlers have empty ones.
const TStateHandlers* HandlersOf(const std::array<TStateHandlers, kGameStateCount>& table,
                                 int state) {
    if (state < 0 || state >= kGameStateCount) return nullptr;
    return &table[static_cast<std::size_t>(state)];
}

}  // namespace

void TForm1::EnterState(int state) {
    if (const TStateHandlers* h = HandlersOf(StateHandlers, state); h && h->Enter) h->Enter();
}

void TForm1::UpdateState(int state) {
    if (const TStateHandlers* h = HandlersOf(StateHandlers, state); h && h->Update) h->Update();
}

void TForm1::LeaveState(int state) {
    if (const TStateHandlers* h = HandlersOf(StateHandlers, state); h && h->Leave) h->Leave();
}

bool TForm1::MayLeavePlayFor(TGameState state) const {
    if (G.GameState == gsGame) return true;
    return state == gsPause && G.GameState == gsExitToMenu;
}

}  // namespace rz
