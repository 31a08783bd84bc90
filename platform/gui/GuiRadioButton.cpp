#include "platform/gui/GuiClasses.h"

namespace rz {

int TGuiRadioButton::ClassIndex() const {
    return kClassRadioButton;
}

TGuiPropRef TGuiRadioButton::PropField(std::string_view n) {
    if (n == "GroupIndex") return &GroupIndex;
    return TGuiCheckBox::PropField(n);
}

// A radio button stays checked when clicked again; it unchecks the others of its group
// among its siblings.
void TGuiRadioButton::DoClick() {
    if (Parent())
        for (TGuiControl* sibling : Parent()->Children())
            if (auto* radio = dynamic_cast<TGuiRadioButton*>(sibling);
                radio && radio != this && radio->GroupIndex == GroupIndex)
                radio->Checked = false;
    Checked = true;
    TGuiControl::DoClick();
}

}  // namespace rz
