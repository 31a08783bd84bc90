#pragma once
// What the controls draw with: fills, outlines, pictures and text in a control's font, on
// the root's canvas, font list and images.

#include <string_view>

#include "platform/Types.h"
#include "platform/gui/GuiClip.h"
#include "platform/gui/GuiControl.h"
#include "platform/gui/GuiText.h"

namespace rz {

struct Image;

IntRect Intersect(const IntRect& a, const IntRect& b);
IntRect Inset(const IntRect& r, int by);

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
