/*
 * Wires the help, high-score and clear-scores states into the form as tables of callbacks. Nothing
 * is shown here: each entry is a small lambda that calls a free function with the form once its
 * state or button name comes up. All of them hold the same pointer to the form, so the form must
 * outlive its tables and stay at one address.
 */
#include "screens/InstallHelp.h"

#include <memory>

#include "screens/ClearScoresScreen.h"
#include "screens/HelpScreen.h"
#include "screens/HighScoreScreen.h"
#include "shell/Form1.h"
#include "shell/List_Strings.h"

namespace rz {

void InstallHelp(TForm1& form) {
    TForm1* f = &form;
    // The lists are made when this hook is called, not during installation; each call replaces the
    // earlier pair with new ones.
    form.Hooks.CreateHelpLists = [f] {
        f->G.HelpBodyLines = std::make_shared<TList_Strings>();
        f->G.HelpTitleLines = std::make_shared<TList_Strings>();
    };

    form.StateHandlers[gsHelp] = {[f] { EnterHelp(*f); }, [f] { UpdateHelp(*f); },
                                  [f] { LeaveHelp(*f); }};
    form.StateHandlers[gsHighScore] = {[f] { EnterHighScore(*f); }, [f] { UpdateHighScore(*f); },
                                       [f] { LeaveHighScore(*f); }};
    form.StateHandlers[gsClearScores] = {[f] { EnterClearScores(*f); },
                                         [f] { UpdateClearScores(*f); },
                                         [f] { LeaveClearScores(*f); }};

    // A reference, so the assignments land in the form's own table; a plain auto could fill a
    // copy.
    auto& b = form.ButtonHandlers;
    b["b_help_back"] = [f] { b_help_backClick(*f); };
    b["b_help_previous"] = [f] { b_help_previousClick(*f); };
    b["b_help_next"] = [f] { b_help_nextClick(*f); };
    b["b_highscore_back"] = [f] { b_highscore_backClick(*f); };
    b["b_highscore_clear"] = [f] { b_highscore_clearClick(*f); };
    b["b_highscore_view"] = [f] { b_highscore_viewClick(*f); };
    b["b_highscore_easy"] = [f] { b_highscore_easyClick(*f); };
    b["b_highscore_medium"] = [f] { b_highscore_mediumClick(*f); };
    b["b_highscore_hard"] = [f] { b_highscore_hardClick(*f); };
    b["b_clear_yes"] = [f] { b_clear_yesClick(*f); };
    b["b_clear_no"] = [f] { b_clear_noClick(*f); };
}

}  // namespace rz
