#include "platform/gui/GuiClasses.h"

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

void TGuiButton::DoDraw() {}

}  // namespace rz
