#pragma once
// Text in a control's font: the font list's font by index with the scale, spacing and look
// the layout gave.

#include <string_view>

#include "platform/Types.h"
#include "platform/gui/GuiControl.h"

namespace rz {

class IFont;

// Text of a control's font: the font of the list by index with the font's scale, spacing
// and look. No font (index outside the list, or no root): nothing drawn, zero sizes.
class TGuiText {
  public:
    TGuiText(TGuiControl& control, const TGuiFont& font);
    bool Exists() const { return font_ != nullptr; }
    float Width(std::string_view text) const;
    float Height(std::string_view text) const;
    // The extra advance of every letter, at the font's scale.
    float Spacing() const;
    // Top-left corner at (x, y).
    void Out(std::string_view text, float x, float y) const;

  private:
    void Pass(std::string_view text, float x, float y, Color top, Color bottom) const;

    const TGuiFont& look_;
    IFont* font_ = nullptr;
};

}  // namespace rz
