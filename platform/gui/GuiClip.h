#pragma once
// A narrower clip on the canvas for the time of one drawing.

#include "platform/Types.h"

namespace rz {

class ICanvas;

// Narrows the canvas's clip to a rectangle (within the clip already set) and puts the old
// clip back when it ends. Does nothing without a canvas.
class TGuiClip {
  public:
    TGuiClip(ICanvas* canvas, const IntRect& r);
    ~TGuiClip();
    TGuiClip(const TGuiClip&) = delete;
    TGuiClip& operator=(const TGuiClip&) = delete;

  private:
    ICanvas* canvas_;
    IntRect saved_{};
};

}  // namespace rz
