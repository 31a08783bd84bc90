/*
 * Passes one form in turn through the installer of each part of the game, so the program and the
 * whole-frame benchmarks get the same wiring from a single call.
 */
#include "app/Install.h"

#include "gameplay/GameScreen.h"
#include "gameplay/InstallEnemies.h"
#include "screens/CutScene.h"
#include "screens/GuiInstall.h"
#include "screens/InstallHelp.h"
#include "screens/InstallInGameScreens.h"
#include "screens/InstallOptions.h"
#include "screens/InstallProfiles.h"
#include "screens/InstallShare.h"
#include "screens/MenusInstall.h"
#include "shell/Form1.h"
#include "shell/ParticleInstall.h"

namespace rz {

void InstallGame(TForm1& form) {
    InstallGui(form);
    InstallParticles(form);
    // The crowded-level benchmark calls this installer alone and then runs Hooks.CreateGProc, so
    // it must keep working without the others.
    InstallGameplay(form);
    InstallEnemies(form);
    InstallHelp(form);
    InstallInGameScreens(form);
    InstallMenus(form);
    InstallProfiles(form);
    InstallOptions(form);
    InstallShare(form);
    InstallCutScene(form);
}

}  // namespace rz
