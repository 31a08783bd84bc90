#pragma once
// SIGINT and SIGTERM. While the main loop runs and looks, they ask it to end the session (the
// game saves its settings, as at a logout). At any other moment (the start-up, a message box on
// the screen), or when a second one comes before the loop has seen the first, the program ends
// at once, as the signal's own default does.

namespace rz {

void InstallQuitSignals();
// The main loop looks at QuitSignalled() between its events from now on (true) or not (false);
// the setting before.
bool SetQuitSignalsDeferred(bool deferred);
bool QuitSignalled();

}  // namespace rz
