/*
 * Saves and narrows the canvas's clip in the constructor and restores it in the destructor, so
 * nested clips unwind in reverse order.
 */
#include "platform/gui/GuiClip.h"

#include "platform/Canvas.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

TGuiClip::TGuiClip(ICanvas* canvas, const IntRect& r) : canvas_(canvas) {
    if (!canvas_) return;
    saved_ = canvas_->ClipRect();
    canvas_->SetClipRect(Intersect(saved_, r));
}

TGuiClip::~TGuiClip() {
    if (canvas_) canvas_->SetClipRect(saved_);
}

}  // namespace rz
