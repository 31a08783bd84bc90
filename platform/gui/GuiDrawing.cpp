/*
 * Turns a control's look into canvas calls. The context with the canvas and images is looked up
 * from the control's root on every call, so a control without a root or canvas draws nothing. The
 * control's DrawDo method passes its screen rectangle here, with fills, pictures and outlines
 * going straight to the canvas and text lines going out through TGuiText. Rectangles are
 * half-open: Right and Bottom lie one past the last pixel.
 */
#include "platform/gui/GuiDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Images.h"
#include "platform/gui/GuiBase.h"

namespace rz {
namespace {

const TGuiContext* ContextOf(TGuiControl& control) {
    const TGuiBase* root = control.Root();
    return root ? &root->Context() : nullptr;
}

ICanvas* CanvasOf(TGuiControl& control) {
    const TGuiContext* c = ContextOf(control);
    return c ? c->Canvas : nullptr;
}

}  // namespace

IntRect Intersect(const IntRect& a, const IntRect& b) {
    IntRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    // Rectangles that miss each other give an empty result, not a negative size: spans 0 to 10 and
    // 20 to 30 first give Left 20, Right 10, then Right becomes 20.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

IntRect Inset(const IntRect& r, int by) {
    return {r.Left + by, r.Top + by, std::max(r.Left + by, r.Right - by),
            std::max(r.Top + by, r.Bottom - by)};
}

float AlignedX(Alignment alignment, float left, float right, float width) {
    switch (alignment) {
        case Alignment::Left:
            return left;
        case Alignment::Center:
            // Text wider than the box overhangs both sides equally: width 120 between 0 and 100
            // starts at -10.
            return left + (right - left - width) / 2;
        case Alignment::Right:
            return right - width;
    }
    return left;
}

void DrawLine(const TGuiText& text, std::string_view line, Alignment alignment,
              const IntRect& box) {
    if (!text.Exists() || line.empty()) return;
    const float x =
        AlignedX(alignment, float(box.Left), float(box.Right), text.Width(line) - text.Spacing());
    const float y = float(box.Top) + (float(box.Bottom - box.Top) - text.Height(line)) / 2;
    text.Out(line, x, y);
}

namespace {

Quad QuadOf(const IntRect& r) {
    // The corner order must match the order of TGuiFill's Colors.
    const float l = float(r.Left), t = float(r.Top), rt = float(r.Right), b = float(r.Bottom);
    return Quad{{{l, t}, {rt, t}, {rt, b}, {l, b}}};
}

}  // namespace

void DrawFill(TGuiControl& control, const IntRect& r, const TGuiFill& fill) {
    ICanvas* canvas = CanvasOf(control);
    if (!canvas || !fill.Visible || r.Right <= r.Left || r.Bottom <= r.Top) return;
    canvas->FillQuad(QuadOf(r),
                     ColorQuad{{fill.Colors[0], fill.Colors[1], fill.Colors[2], fill.Colors[3]}},
                     control.DrawFx);
}

void DrawOutline(TGuiControl& control, const IntRect& r, const TGuiFill& fill, bool reversed) {
    ICanvas* canvas = CanvasOf(control);
    if (!canvas || !fill.Visible || r.Right <= r.Left || r.Bottom <= r.Top) return;
    ColorQuad c{{fill.Colors[0], fill.Colors[1], fill.Colors[2], fill.Colors[3]}};
    // Reversing swaps top and bottom: the top-left corner gets the bottom-left colour.
    if (reversed) std::reverse(std::begin(c.c), std::end(c.c));
    // The wire runs through pixel centres, so it lies on the rectangle's outer pixels.
    const float l = float(r.Left) + 0.5f, t = float(r.Top) + 0.5f;
    const float rt = float(r.Right) - 0.5f, b = float(r.Bottom) - 0.5f;
    canvas->WireQuad(Quad{{{l, t}, {rt, t}, {rt, b}, {l, b}}}, c, control.DrawFx);
}

const Image* FindImage(TGuiControl& control, std::string_view name) {
    const TGuiContext* c = ContextOf(control);
    if (!c || !c->Images || name.empty()) return nullptr;
    return c->Images->Find(name);
}

void DrawPattern(TGuiControl& control, const Image* image, int pattern, int x, int y) {
    ICanvas* canvas = CanvasOf(control);
    // Accepting a null image lets callers pass FindImage's result straight in.
    if (!canvas || !image) return;
    canvas->Draw(image, pattern, float(x), float(y), control.DrawFx);
}

}  // namespace rz
