#pragma once
// The GUI base as the frame loop sees it: the screens of the layout, drawn and updated.

namespace rz {

class IGuiBase {
  public:
    virtual ~IGuiBase() = default;
    // Per-frame update (hover, focus, animations) between Render and Flip.
    virtual void Update() = 0;
    // Draws the visible screens.
    virtual void Draw() = 0;
};

}  // namespace rz
