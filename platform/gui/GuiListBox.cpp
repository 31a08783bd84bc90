#include "platform/gui/GuiClasses.h"

namespace rz {

int TGuiListBox::ClassIndex() const {
    return kClassListBox;
}

TGuiPropRef TGuiListBox::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Selected") return &Selected;
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Items") return &Items;
    if (n == "ItemIndex") return &ItemIndex;
    if (n == "ItemHeight") return &ItemHeight;
    return TGuiControl::PropField(n);
}

void TGuiListBox::DoMouseEvent(int, int y, int type, int, int) {
    if (type != kMouseDown || !Enabled || ItemHeight <= 0) return;
    const int offset = y - GetScreenRect().Top;
    if (offset < 0) return;
    const int row = offset / ItemHeight;
    if (row < static_cast<int>(Items.size())) ItemIndex = row;
}

void TGuiListBox::DoDraw() {}

}  // namespace rz
