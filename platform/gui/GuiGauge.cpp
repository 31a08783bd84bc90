#include "platform/gui/GuiClasses.h"

namespace rz {

int TGuiGauge::ClassIndex() const {
    return kClassGauge;
}

TGuiPropRef TGuiGauge::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Image") return &Image;
    if (n == "Minimum") return &Minimum;
    if (n == "Maximum") return &Maximum;
    if (n == "Theta") return &Theta;
    return TGuiControl::PropField(n);
}

void TGuiGauge::DoDraw() {}

}  // namespace rz
