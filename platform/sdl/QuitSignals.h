#pragma once
// SIGINT and SIGTERM. While the main loop runs and looks, they ask it to end the session (the
// game saves its settings, as at a logout); a message box waiting for the player looks too.
// At any other moment (the start-up), or when a second one comes before the first has been
// seen, the program ends at once, as the signal's own default does, and takes a message box
// that is on the screen with it.

#include <sys/types.h>

namespace rz {

void InstallQuitSignals();
// The main loop looks at QuitSignalled() between its events from now on (true) or not (false);
// the setting before.
bool SetQuitSignalsDeferred(bool deferred);
bool QuitSignalled();
// The process group of a message box on the screen (0: none), ended with the program when a
// signal ends it at once.
void SetQuitSignalsBoxGroup(pid_t group);
// Ends the program by the quit signal that came, as its default action does.
[[noreturn]] void EndByQuitSignal();

}  // namespace rz
