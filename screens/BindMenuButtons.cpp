/*
 * Joins the fixed button names to the handlers registered on the form, ignoring ASCII case. The
 * first pass checks the registered names, so a stray one throws before any click event is set; the
 * second walks the buttons and wires them. The screens must have registered their handlers before
 * this runs.
 */
#include "screens/BindMenuButtons.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Text.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

void BindMenuButtons(TForm1& f, bool requireEveryHandler) {
    // A handler registered under a name no button has would never run: a typo in a screen.
    for (const auto& [name, handler] : f.ButtonHandlers) {
        const bool known =
            std::any_of(kMenuButtons.begin(), kMenuButtons.end(),
                        [&n = name](std::string_view b) { return SameTextAscii(b, n); });
        if (!known)
            throw std::runtime_error(std::string(kLayoutFile) + ": a click handler for \"" + name +
                                     "\", which is no menu button");
    }
    for (std::string_view button : kMenuButtons) {
        const std::string name(button);
        // Looked up before the handler is, so a button missing from the layout is noticed even
        // when it has no handler.
        TGuiControl& c = Control(f, name);
        const auto h = std::find_if(f.ButtonHandlers.begin(), f.ButtonHandlers.end(),
                                    [&](const auto& e) { return SameTextAscii(e.first, name); });
        // An entry holding an empty function counts as no handler.
        if (h == f.ButtonHandlers.end() || !h->second) {
            if (requireEveryHandler)
                throw std::runtime_error(std::string(kLayoutFile) + ": the button \"" + name +
                                         "\" has no click handler");
            continue;
        }
        c.OnClick = h->second;
    }
}

}  // namespace rz
