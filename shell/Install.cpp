/*
 * Passes the main form on to InstallGameplay and does nothing else.
 */
#include "shell/Install.h"

#include "gameplay/GameScreen.h"
#include "shell/Form1.h"

namespace rz {

void InstallGame(TForm1& form) {
    InstallGameplay(form);
}

}  // namespace rz
