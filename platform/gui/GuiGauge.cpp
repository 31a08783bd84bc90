/*
 * Draws a gauge as two patterns of one image: pattern 0 whole, then pattern 1 over it, clipped to
 * the share that Theta has reached.
 */
#include <algorithm>
#include <cmath>

#include "platform/Images.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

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

void TGuiGauge::DoDraw() {
    const IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    const rz::Image* image = FindImage(*this, Image);
    DrawPattern(*this, image, 0, r.Left, r.Top);
    // An empty or reversed range would divide by zero or fill backwards, so only pattern 0 shows.
    if (image && Maximum > Minimum) {
        const double share =
            std::clamp((double(Theta) - Minimum) / (double(Maximum) - Minimum), 0.0, 1.0);
        // With Minimum 0, Maximum 200, Theta 50 and a visible width of 120, the share is 0.25 and
        // 30 pixels are filled.
        const int full = static_cast<int>(std::lround(share * image->visibleWidth));
        if (full > 0) {
            TGuiClip clip(Root() ? Root()->Context().Canvas : nullptr,
                          IntRect{r.Left, r.Top, r.Left + full, r.Top + image->visibleHeight});
            DrawPattern(*this, image, 1, r.Left, r.Top);
        }
    }
    DrawOutline(*this, r, Border);
}

}  // namespace rz
