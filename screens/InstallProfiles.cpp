/*
 * Connects the player-profile states and buttons to free functions that take the form. Each state
 * gets its callbacks in the order enter, update, leave, and each button is keyed by its name
 * string. The form pointer is captured by value, so the entries stay usable after this function
 * returns, for as long as the form exists.
 */
#include "screens/InstallProfiles.h"

#include "screens/ChangePlayer.h"
#include "screens/CreatePlayer.h"
#include "screens/DeletePlayer.h"
#include "screens/NameEntry.h"
#include "shell/Form1.h"

namespace rz {

void InstallProfiles(TForm1& form) {
    TForm1* f = &form;
    form.StateHandlers[gsNameEntry] = {[f] { EnterNameEntry(*f); }, [f] { UpdateNameEntry(*f); },
                                       [f] { LeaveNameEntry(*f); }};
    form.StateHandlers[gsChangePlayer] = {[f] { EnterChangePlayer(*f); },
                                          [f] { UpdateChangePlayer(*f); },
                                          [f] { LeaveChangePlayer(*f); }};
    form.StateHandlers[gsCreatePlayer] = {[f] { EnterCreatePlayer(*f); },
                                          [f] { UpdateCreatePlayer(*f); },
                                          [f] { LeaveCreatePlayer(*f); }};
    form.StateHandlers[gsDeletePlayer] = {[f] { EnterDeletePlayer(*f); },
                                          [f] { UpdateDeletePlayer(*f); },
                                          [f] { LeaveDeletePlayer(*f); }};

    // The compiler does not check these string keys: a misspelt name still builds and leaves the
    // real button without its handler.
    form.ButtonHandlers["b_change_back"] = [f] { b_change_backClick(*f); };
    form.ButtonHandlers["b_change_delete"] = [f] { b_change_deleteClick(*f); };
    form.ButtonHandlers["b_change_create"] = [f] { b_change_createClick(*f); };
    form.ButtonHandlers["b_create_create"] = [f] { b_create_createClick(*f); };
    form.ButtonHandlers["b_delete_yes"] = [f] { b_delete_yesClick(*f); };
    form.ButtonHandlers["b_delete_no"] = [f] { b_delete_noClick(*f); };
    form.ButtonHandlers["b_entername_create"] = [f] { b_entername_createClick(*f); };
}

}  // namespace rz
