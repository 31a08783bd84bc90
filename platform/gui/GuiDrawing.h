#pragma once
// What the controls draw with: fills, outlines, pictures and text in a control's font, on
// the root's canvas, font list and images.

#include <string_view>

#include "platform/Types.h"
#include "platform/gui/GuiControl.h"

namespace rz {

class ICanvas;
class IFont;
struct Image;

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

IntRect Intersect(const IntRect& a, const IntRect& b);
IntRect Inset(const IntRect& r, int by);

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

// Where a line of the width starts between left and right.
float AlignedX(Alignment alignment, float left, float right, float width);
// A line of text aligned within [left, right) and centred vertically within [top, bottom).
void DrawLine(const TGuiText& text, std::string_view line, Alignment alignment, const IntRect& box);

// The parts of a control's look drawn on its screen rectangle with its effect.
void DrawFill(TGuiControl& control, const IntRect& r, const TGuiFill& fill);
// A one-pixel outline just inside r; reversed takes the corner colours in reverse order.
void DrawOutline(TGuiControl& control, const IntRect& r, const TGuiFill& fill,
                 bool reversed = false);
// The image of the root's list by name; nullptr when there is none.
const Image* FindImage(TGuiControl& control, std::string_view name);
void DrawPattern(TGuiControl& control, const Image* image, int pattern, int x, int y);

}  // namespace rz
