/*
 * Sets the hook that builds the GUI root, reads the layout into it and hands the form's key pools
 * to the edit boxes. The hook holds the form by reference, so the form must outlive it.
 */
#include "screens/GuiInstall.h"

#include <memory>
#include <stdexcept>

#include "platform/gui/GuiBase.h"
#include "screens/GuiEdit.h"
#include "screens/GuiLayoutReader.h"
#include "shell/Form1.h"

namespace rz {
namespace {

void GiveKeyPools(TForm1& form, TGuiControl& control) {
    if (auto* edit = dynamic_cast<TGuiEdit*>(&control)) {
        edit->CharKeyPool = &form.CharKeyPool;
        edit->SpecialKeyPool = &form.SpecialKeyPool;
    }
    for (TGuiControl* child : control.Children()) GiveKeyPools(form, *child);
}

}  // namespace

void InstallGui(TForm1& form) {
    form.Hooks.LoadLayout = [&form] {
        form.GuiRoot = std::make_unique<TGuiBase>(
            TGuiContext{&form.MyCanvas, &form.Fonts, &form.Images, form.P.window});
        form.GuiBase = form.GuiRoot.get();
        std::string error;
        const bool loaded = LoadLayoutFile(*form.GuiRoot, "Data/gfx.vrk", error);
        // Runs after the read, since the edit boxes exist only then.
        GiveKeyPools(form, *form.GuiRoot);
        if (!loaded) throw std::runtime_error(error);
    };
}

}  // namespace rz
