#include "platform/gui/GuiClasses.h"

namespace rz {

int TGuiCheckBox::ClassIndex() const {
    return kClassCheckBox;
}

TGuiPropRef TGuiCheckBox::PropField(std::string_view n) {
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Caption") return &Caption;
    if (n == "Checked") return &Checked;
    if (n == "Image") return &Image;
    if (n == "GlyphPos") return &GlyphPos;
    return TGuiControl::PropField(n);
}

void TGuiCheckBox::DoClick() {
    Checked = !Checked;
    TGuiControl::DoClick();
}

void TGuiCheckBox::DoDraw() {}

}  // namespace rz
