#include "platform/gui/GuiClasses.h"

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

void TGuiForm::DoDraw() {}

}  // namespace rz
