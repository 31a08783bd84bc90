/*
 * Connects the playing state and its drawing to the form. The lambdas keep a bare pointer to the
 * form, so it has to outlive them.
 */
#include <memory>

#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/LevelSetting.h"
#include "shell/Form1.h"

namespace rz {

void InstallGameplay(TForm1& form) {
    TForm1* f = &form;
    form.StateHandlers[gsGame] = {[f] { EnterGame(*f); }, [f] { UpdateGame(*f); },
                                  [f] { LeaveGame(*f); }};
    // Replaces any hook set earlier, so a wrapper around it has to be installed afterwards.
    form.Hooks.CreateGProc = [f] { f->G.GProc = std::make_shared<TGProc>(*f); };
    form.Hooks.LoadLevelSettings = [f] { LoadLevelSettings(*f); };

    form.Render.DrawHud = [f] {
        if (f->G.GProc) f->G.GProc->DrawHud();
    };
    form.Render.DrawLevelBackground = [f] {
        if (f->G.GProc) f->G.GProc->DrawLevelBackground();
    };
    form.Render.DrawBackgroundLayers = [f] { DrawBackgroundLayers(*f); };
    form.Render.DrawScenery = [f] {
        if (f->G.GProc) f->G.GProc->DrawScenery();
    };
}

}  // namespace rz
