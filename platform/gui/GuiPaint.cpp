/*
 * Draws a background, one chosen pattern of an image and a border, in that order; Pattern comes
 * from the layout or from code, and is passed on without a range check here.
 */
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

int TGuiPaint::ClassIndex() const {
    return kClassPaint;
}

TGuiPropRef TGuiPaint::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Image") return &Image;
    if (n == "Pattern") return &Pattern;
    return TGuiControl::PropField(n);
}

void TGuiPaint::DoDraw() {
    const IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    DrawPattern(*this, FindImage(*this, Image), Pattern, r.Left, r.Top);
    DrawOutline(*this, r, Border);
}

}  // namespace rz
