/*
 * Connects the cursor, the three menu states and their buttons to the form by storing lambdas in
 * its hooks, render callbacks and handler tables. None of the stored functions runs during
 * installation; each is called when its lambda is invoked. The lambdas hold the form by reference,
 * so the form has to outlive them.
 */
#include "screens/MenusInstall.h"

#include "screens/BindMenuButtons.h"
#include "screens/Cursor.h"
#include "screens/ExitGameScreen.h"
#include "screens/IntroScreen.h"
#include "screens/MainMenuScreen.h"
#include "shell/Form1.h"
#include "sprites/SpriteEngine.h"

namespace rz {

void InstallMenus(TForm1& form) {
    TForm1& f = form;
    f.Hooks.BindMenuButtons = [&f] { BindMenuButtons(f, true); };
    // Without a sprite engine no cursor is made and the pointer keeps its value, which is why the
    // render callbacks below test it on each call.
    f.Hooks.CreateCursor = [&f] {
        if (f.SpriteEngine) f.Cursor = new TCursor(f.SpriteEngine.get());
    };
    f.Render.CursorMove = [&f](float delta) {
        if (f.Cursor) f.Cursor->DoMove(delta);
    };
    f.Render.CursorDraw = [&f] {
        if (f.Cursor) f.Cursor->DoDraw();
    };
    f.Render.CursorVisible = [&f] { return f.Cursor && f.Cursor->Visible; };

    // Each entry lists its functions in the order enter, update, leave.
    f.StateHandlers[gsIntro] = {[&f] { EnterIntro(f); }, [&f] { UpdateIntro(f); },
                                [&f] { LeaveIntro(f); }};
    f.StateHandlers[gsMainMenu] = {[&f] { EnterMainMenu(f); }, [&f] { UpdateMainMenu(f); },
                                   [&f] { LeaveMainMenu(f); }};
    f.StateHandlers[gsExitGame] = {[&f] { EnterExitGame(f); }, [&f] { UpdateExitGame(f); },
                                   [&f] { LeaveExitGame(f); }};

    auto& b = f.ButtonHandlers;
    b["b_mainmenu_startgame"] = [&f] { b_mainmenu_startgameClick(f); };
    b["b_mainmenu_highscore"] = [&f] { b_mainmenu_highscoreClick(f); };
    b["b_mainmenu_options"] = [&f] { b_mainmenu_optionsClick(f); };
    b["b_mainmenu_help"] = [&f] { b_mainmenu_helpClick(f); };
    b["b_mainmenu_exit"] = [&f] { b_mainmenu_exitClick(f); };
    b["b_mainmenu_presshere"] = [&f] { b_mainmenu_presshereClick(f); };
    b["b_mainmenu_logo"] = [&f] { b_mainmenu_logoClick(f); };
    b["b_exit_yes"] = [&f] { b_exit_yesClick(f); };
    b["b_exit_no"] = [&f] { b_exit_noClick(f); };
}

}  // namespace rz
