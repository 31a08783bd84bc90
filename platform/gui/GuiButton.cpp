/*
 * Draws a button as one image pattern with a line of text over it and maps its property names to
 * fields. The look is worked out at each draw from Enabled and the root's hovered and pressed
 * controls, so the button stores no hover or press state.
 */
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

int TGuiButton::ClassIndex() const {
    return kClassButton;
}

TGuiPropRef TGuiButton::PropField(std::string_view n) {
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "HoverFont") return &HoverFont;
    if (n == "Caption") return &Caption;
    if (n == "Alignment") return &Alignment;
    if (n == "Margin") return &Margin;
    if (n == "Image") return &Image;
    if (n == "NormalGlyph") return &NormalGlyph;
    if (n == "ClickedGlyph") return &ClickedGlyph;
    if (n == "DisabledGlyph") return &DisabledGlyph;
    return TGuiControl::PropField(n);
}

void TGuiButton::DoDraw() {
    const IntRect r = GetScreenRect();
    const TGuiBase* root = Root();
    const bool hovered = root && root->Hovered() == this;
    // Dragging off a held button shows NormalGlyph again until the pointer returns.
    const bool pressed = hovered && root->Pressed() == this;
    const int glyph = !Enabled ? DisabledGlyph : pressed ? ClickedGlyph : NormalGlyph;
    DrawPattern(*this, FindImage(*this, Image), glyph, r.Left, r.Top);
    const TGuiFont& font = !Enabled ? DisabledFont : hovered ? HoverFont : Font;
    // With Left 10, Right 110 and Margin 4 the text runs from 14 to 106.
    DrawLine(TGuiText(*this, font), Caption, Alignment,
             IntRect{r.Left + Margin, r.Top, r.Right - Margin, r.Bottom});
}

}  // namespace rz
