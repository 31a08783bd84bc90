/*
 * Turns the convenience drawing calls into the two primitives TexMap and FillQuad. Each image call
 * checks for null, works out a destination quadrangle and a colour per corner, and passes the
 * pattern index and effect on unchanged. No state is kept here, so the calls need no particular
 * order among themselves, and a new canvas gets them all by implementing the primitives.
 */
#include "platform/Canvas.h"

#include <cmath>

namespace rz {
namespace {

// The corners run clockwise from the top left, the order TexMap expects; another order would twist
// or turn the picture.
Quad Rect(float x, float y, float w, float h) {
    return Quad{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

}  // namespace

void ICanvas::Draw(const Image* image, int pattern, float x, float y, std::uint32_t effect) {
    // The test must come first, because the visible size is read through the pointer.
    if (!image) return;
    TexMap(*image, pattern, Rect(x, y, float(image->visibleWidth), float(image->visibleHeight)),
           ColorQuad{}, false, false, effect);
}

void ICanvas::DrawScaled(const Image* image, int pattern, float x, float y, float scale,
                         std::uint32_t effect) {
    if (!image) return;
    TexMap(*image, pattern, Rect(x, y, image->visibleWidth * scale, image->visibleHeight * scale),
           ColorQuad{}, false, false, effect);
}

void ICanvas::DrawAlpha(const Image* image, int pattern, float x, float y, int alpha,
                        std::uint32_t effect) {
    if (!image) return;
    // White leaves the picture's own colours alone, so only the alpha has an effect.
    TexMap(*image, pattern, Rect(x, y, float(image->visibleWidth), float(image->visibleHeight)),
           ColorQuad::All(MakeColor(255, 255, 255, std::uint32_t(alpha))), false, false, effect);
}

void ICanvas::DrawAlpha4(const Image* image, int pattern, float x, float y, const int alphas[4],
                         std::uint32_t effect) {
    if (!image) return;
    ColorQuad c;
    for (int i = 0; i < 4; ++i) c.c[i] = MakeColor(255, 255, 255, std::uint32_t(alphas[i]));
    TexMap(*image, pattern, Rect(x, y, float(image->visibleWidth), float(image->visibleHeight)), c,
           false, false, effect);
}

void ICanvas::DrawStretch(const Image* image, int pattern, float x1, float y1, float x2, float y2,
                          bool mirror, bool flip, const ColorQuad& colors, std::uint32_t effect) {
    if (!image) return;
    // The corners are used as given, so passing x1 greater than x2 turns the picture left to right
    // even without mirror.
    TexMap(*image, pattern, Quad{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}}, colors, mirror, flip,
           effect);
}

void ICanvas::DrawColorARGB(const Image* image, int pattern, float x, float y, float w, float h,
                            bool mirror, bool flip, Color color, std::uint32_t effect) {
    if (!image) return;
    TexMap(*image, pattern, Rect(x, y, w, h), ColorQuad::All(color), mirror, flip, effect);
}

void ICanvas::DrawColor4(const Image* image, int pattern, float x, float y, float w, float h,
                         bool mirror, bool flip, const ColorQuad& colors, std::uint32_t effect) {
    if (!image) return;
    TexMap(*image, pattern, Rect(x, y, w, h), colors, mirror, flip, effect);
}

void ICanvas::DrawRotEx(const Image* image, int pattern, float cx, float cy, float scaleX,
                        float scaleY, float angle, bool mirror, bool flip, Color color,
                        std::uint32_t effect) {
    if (!image) return;
    // Half sizes, because the corners are laid out around the centre before turning; that makes
    // (cx, cy) the pivot.
    const float hw = image->visibleWidth * 0.5f * scaleX;
    const float hh = image->visibleHeight * 0.5f * scaleY;
    const float c = std::cos(angle), s = std::sin(angle);
    const float xs[4] = {-hw, hw, hw, -hw};
    const float ys[4] = {-hh, -hh, hh, hh};
    Quad q;
    // Rotates each corner, then moves it to the centre. With hw 10, hh 5 and a quarter turn, the
    // top-left corner (-10, -5) lands at (5, -10), which is clockwise with y pointing down.
    for (int i = 0; i < 4; ++i) q.p[i] = {cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c};
    TexMap(*image, pattern, q, ColorQuad::All(color), mirror, flip, effect);
}

void ICanvas::DrawRot(const Image* image, int pattern, float cx, float cy, float angle, float scale,
                      Color color, std::uint32_t effect) {
    // DrawRotEx makes the null check, so none is needed here.
    DrawRotEx(image, pattern, cx, cy, scale, scale, angle, false, false, color, effect);
}

void ICanvas::DrawMap4(const Image* image, int pattern, const Quad& dst, bool mirror, bool flip,
                       const ColorQuad& colors, std::uint32_t effect) {
    if (!image) return;
    TexMap(*image, pattern, dst, colors, mirror, flip, effect);
}

void ICanvas::FillRect(float x, float y, float w, float h, Color color, std::uint32_t effect) {
    FillQuad(Rect(x, y, w, h), ColorQuad::All(color), effect);
}

}  // namespace rz
