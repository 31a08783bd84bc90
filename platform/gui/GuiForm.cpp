/*
 * Draws a form's background, then its picture from the top-left corner, then the border, so the
 * border stays on top; undeclared properties go to TGuiControl.
 */
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

int TGuiForm::ClassIndex() const {
    return kClassForm;
}

TGuiPropRef TGuiForm::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Image") return &Image;
    return TGuiControl::PropField(n);
}

void TGuiForm::DoDraw() {
    const IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    DrawPattern(*this, FindImage(*this, Image), 0, r.Left, r.Top);
    DrawOutline(*this, r, Border);
}

}  // namespace rz
