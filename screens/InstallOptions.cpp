/*
 * Fills the form's state table with the enter, update and leave callbacks of the options states,
 * and its button table with the click callbacks of their controls. Installation only stores
 * lambdas; the functions they name run later, with the form passed back in. An entry already
 * stored under the same key is overwritten, so a later installer that reuses a state or name takes
 * it over.
 */
#include "screens/InstallOptions.h"

#include "screens/ControlsOptions.h"
#include "screens/GraphicsOptions.h"
#include "screens/Options.h"
#include "screens/SoundOptions.h"
#include "shell/Form1.h"

namespace rz {

void InstallOptions(TForm1& form) {
    // Each lambda copies this pointer, not the form. Destroying the form or moving it elsewhere
    // while the tables are in use would leave them all dangling.
    TForm1* f = &form;
    form.StateHandlers[gsOptions] = {[f] { EnterOptions(*f); }, [f] { UpdateOptions(*f); },
                                     [f] { LeaveOptions(*f); }};
    form.StateHandlers[gsSoundOptions] = {[f] { EnterSoundOptions(*f); },
                                          [f] { UpdateSoundOptions(*f); },
                                          [f] { LeaveSoundOptions(*f); }};
    form.StateHandlers[gsGraphicsOptions] = {[f] { EnterGraphicsOptions(*f); },
                                             [f] { UpdateGraphicsOptions(*f); },
                                             [f] { LeaveGraphicsOptions(*f); }};
    form.StateHandlers[gsControlsOptions] = {[f] { EnterControlsOptions(*f); },
                                             [f] { UpdateControlsOptions(*f); },
                                             [f] { LeaveControlsOptions(*f); }};

    // The buttons of these pages share one flat table, so names must be unique across screens,
    // including unprefixed ones such as b_fullscreen.
    form.ButtonHandlers["b_options_back"] = [f] { b_options_backClick(*f); };
    form.ButtonHandlers["b_options_graphics"] = [f] { b_options_graphicsClick(*f); };
    form.ButtonHandlers["b_options_sound"] = [f] { b_options_soundClick(*f); };
    form.ButtonHandlers["b_options_controls"] = [f] { b_options_controlsClick(*f); };
    form.ButtonHandlers["b_sound_back"] = [f] { b_sound_backClick(*f); };
    form.ButtonHandlers["b_sound_musicmin"] = [f] { b_sound_musicminClick(*f); };
    form.ButtonHandlers["b_sound_musicmax"] = [f] { b_sound_musicmaxClick(*f); };
    form.ButtonHandlers["b_sound_fxmin"] = [f] { b_sound_fxminClick(*f); };
    form.ButtonHandlers["b_sound_fxmax"] = [f] { b_sound_fxmaxClick(*f); };
    form.ButtonHandlers["b_graphics_back"] = [f] { b_graphics_backClick(*f); };
    form.ButtonHandlers["b_fullscreen"] = [f] { b_fullscreenClick(*f); };
    form.ButtonHandlers["b_antialias"] = [f] { b_antialiasClick(*f); };
    form.ButtonHandlers["b_controls_back"] = [f] { b_controls_backClick(*f); };
    form.ButtonHandlers["b_controls_default"] = [f] { b_controls_defaultClick(*f); };
}

}  // namespace rz
