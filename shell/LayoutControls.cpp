/*
 * Looks up layout controls by name from the form's GUI root, afresh on each call.
 */
#include "shell/LayoutControls.h"

#include <stdexcept>

#include "platform/gui/GuiBase.h"
#include "shell/Form1.h"

namespace rz {

TGuiControl& Control(TForm1& f, const std::string& name) {
    auto* root = dynamic_cast<TGuiBase*>(f.GuiBase);
    // A GuiBase that is null or not a TGuiBase ends in the same error as a missing name.
    TGuiControl* c = root ? root->FindControl(name) : nullptr;
    if (!c) throw std::runtime_error(std::string(kLayoutFile) + ": no control \"" + name + "\"");
    return *c;
}

void ThrowWrongControlClass(const std::string& name, const char* wanted) {
    throw std::runtime_error(std::string(kLayoutFile) + ": the control \"" + name +
                             "\" is not of " + wanted);
}

}  // namespace rz
