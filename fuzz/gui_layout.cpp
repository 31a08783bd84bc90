// Feeds bytes to the GUI layout reader as a whole layout file, then finds, updates, clicks,
// types into and draws whatever it built.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gui/GuiBase.h"
#include "screens/GuiLayoutReader.h"

namespace {

void Exercise(rz::TGuiControl& control, rz::TGuiBase& root) {
    control.Visible = true;
    root.FindControl(control.Name);
    const rz::IntRect r = control.GetVisibleRect();
    root.MouseDown(0, r.Left, r.Top);
    root.Char('a');
    root.KeyDown(8);
    root.KeyDown(32);
    root.MouseUp(0, r.Left, r.Top);
    for (rz::TGuiControl* child : control.Children()) Exercise(*child, root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    rz::TGuiBase root(rz::TGuiContext{});
    std::string error;
    rz::ReadControls(root, bytes, "fuzz.vrk", error);
    for (rz::TGuiControl* screen : root.Children()) Exercise(*screen, root);
    root.Update();
    root.Draw();
    return 0;
}
