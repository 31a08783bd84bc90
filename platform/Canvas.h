#pragma once
// The 2-D canvas. Implementations provide a few primitives; the framework's drawing calls
// the game uses are built on them here, so every canvas places patterns the same way.
//
// Pattern placement: pattern p of an image lies in cell (p % columns, p / columns) of the
// sheet; its visible part is centred in the cell. A pattern index past the last draws the
// last one (and below 0 the first). A null image draws nothing. Drawing issued before the
// device's Render belongs to that frame and lies under everything drawn during it.

#include "platform/Images.h"
#include "platform/Types.h"

namespace rz {

class ICanvas {
  public:
    virtual ~ICanvas() = default;

    // Maps the visible part of a pattern onto a quadrangle (corners TL, TR, BR, BL of the
    // pattern go to dst.p[0..3]), with a colour per corner that tints and fades it.
    // mirror flips the texture left to right, flip top to bottom.
    virtual void TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                        bool mirror, bool flip, std::uint32_t effect) = 0;
    virtual void FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) = 0;
    virtual void WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) = 0;
    // Maps a rectangle of a texture's pixels (Right and Bottom exclusive) onto a quadrangle:
    // the font's glyphs. A canvas without pixels (the test recorder) may ignore it.
    virtual void TexMapRegion(int texture, const IntRect& source, const Quad& dst,
                              const ColorQuad& colors, std::uint32_t effect) {
        (void)texture, (void)source, (void)dst, (void)colors, (void)effect;
    }

    virtual void SetClipRect(const IntRect& r) = 0;
    virtual IntRect ClipRect() const = 0;
    // Texture filtering (linear when on).
    virtual void SetAntialias(bool on) = 0;
    virtual bool Antialias() const = 0;

    // --- the framework's calls, in terms of the primitives (Canvas.cpp) ---

    // Pattern at its visible size with its top-left corner at (x, y), untinted.
    void Draw(const Image* image, int pattern, float x, float y, std::uint32_t effect);
    // As Draw, scaled from the top-left corner.
    void DrawScaled(const Image* image, int pattern, float x, float y, float scale,
                    std::uint32_t effect);
    // As Draw with one alpha (0..255) at all corners.
    void DrawAlpha(const Image* image, int pattern, float x, float y, int alpha,
                   std::uint32_t effect);
    // As Draw with an alpha per corner (TL, TR, BR, BL).
    void DrawAlpha4(const Image* image, int pattern, float x, float y, const int alphas[4],
                    std::uint32_t effect);
    // Pattern stretched over the rectangle (x1, y1)-(x2, y2).
    void DrawStretch(const Image* image, int pattern, float x1, float y1, float x2, float y2,
                     bool mirror, bool flip, const ColorQuad& colors, std::uint32_t effect);
    // Pattern with its top-left corner at (x, y) in the size w x h, one colour at all corners.
    void DrawColorARGB(const Image* image, int pattern, float x, float y, float w, float h,
                       bool mirror, bool flip, Color color, std::uint32_t effect);
    // The same with a colour per corner.
    void DrawColor4(const Image* image, int pattern, float x, float y, float w, float h,
                    bool mirror, bool flip, const ColorQuad& colors, std::uint32_t effect);
    // Pattern centred on (cx, cy), scaled by (scaleX, scaleY) and turned by angle (radians,
    // positive turns clockwise on the screen).
    void DrawRotEx(const Image* image, int pattern, float cx, float cy, float scaleX, float scaleY,
                   float angle, bool mirror, bool flip, Color color, std::uint32_t effect);
    void DrawRot(const Image* image, int pattern, float cx, float cy, float angle, float scale,
                 Color color, std::uint32_t effect);
    // Pattern mapped onto a free quadrangle.
    void DrawMap4(const Image* image, int pattern, const Quad& dst, bool mirror, bool flip,
                  const ColorQuad& colors, std::uint32_t effect);
    // Axis-aligned rectangle fill.
    void FillRect(float x, float y, float w, float h, Color color, std::uint32_t effect);
};

}  // namespace rz
