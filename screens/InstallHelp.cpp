#include "screens/InstallHelp.h"

#include <memory>

#include "shell/Form1.h"
#include "shell/List_Strings.h"

namespace rz {

void InstallHelp(TForm1& form) {
    TForm1* f = &form;
    form.Hooks.CreateHelpLists = [f] {
        f->G.HelpBodyLines = std::make_shared<TList_Strings>();
        f->G.HelpTitleLines = std::make_shared<TList_Strings>();
    };
}

}  // namespace rz
