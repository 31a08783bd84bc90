/*
 * Draws one line of text in the control's screen rectangle, choosing the font by the Enabled flag
 * at each draw, so a change shows on the next frame.
 */
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

int TGuiLabel::ClassIndex() const {
    return kClassLabel;
}

TGuiPropRef TGuiLabel::PropField(std::string_view n) {
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Text") return &Text;
    if (n == "Alignment") return &Alignment;
    return TGuiControl::PropField(n);
}

void TGuiLabel::DoDraw() {
    DrawLine(TGuiText(*this, Enabled ? Font : DisabledFont), Text, Alignment, GetScreenRect());
}

}  // namespace rz
