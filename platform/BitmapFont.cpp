/*
 * Draws text as a row of textured quads cut from a glyph atlas. Each character's code picks its
 * glyph, and the pen moves on by that glyph's advance. Measuring uses the same metrics and scale_
 * as drawing, so widths must be measured again after SetScale.
 */
#include "platform/BitmapFont.h"

#include <cmath>

namespace rz {

BitmapFont::BitmapFont(std::string name, const FontRecord& metrics, int texture, ICanvas* canvas)
    : name_(std::move(name)),
      lineHeight_(metrics.lineHeight),
      glyphs_(metrics.glyphs),
      texture_(texture),
      canvas_(canvas) {}

float BitmapFont::TextWidth(std::string_view text) const {
    int advance = 0;
    // The cast matters: CP1251 letters lie above 127, and a signed char would index before the
    // array.
    for (char c : text) advance += glyphs_[static_cast<unsigned char>(c)].advance;
    return float(advance) * scale_;
}

float BitmapFont::TextHeight(std::string_view) const {
    return float(lineHeight_) * scale_;
}

namespace {

// The colour a share t (0 top, 1 bottom) of the way from top to bottom, channel by channel.
Color Mix(Color top, Color bottom, float t) {
    // Glyphs may reach outside the line; clamping keeps each channel between its two end values,
    // so none spills into the next.
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    Color out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = float((top >> shift) & 0xFF), b = float((bottom >> shift) & 0xFF);
        out |= Color(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

}  // namespace

void BitmapFont::TextOut(std::string_view text, float x, float y, Color color) {
    TextOutShaded(text, x, y, color, color);
}

void BitmapFont::TextOutShaded(std::string_view text, float x, float y, Color topColor,
                               Color bottomColor, float slant) {
    if (!canvas_) return;
    const float line = lineHeight_ > 0 ? float(lineHeight_) : 1.0f;
    float pen = x;
    for (char c : text) {
        const Glyph& g = glyphs_[static_cast<unsigned char>(c)];
        // A glyph without pixels draws nothing but still advances the pen.
        if (g.w > 0 && g.h > 0) {
            const float left = pen + float(g.offsetX) * scale_;
            const float top = y + float(g.offsetY) * scale_;
            const float right = left + float(g.w) * scale_;
            const float bottom = top + float(g.h) * scale_;
            // The gradient spans the line, not the glyph: with line height 20, a glyph 10 high at
            // offsetY 5 takes shares 0.25 to 0.75.
            const Color ct = Mix(topColor, bottomColor, float(g.offsetY) / line);
            const Color cb = Mix(topColor, bottomColor, float(g.offsetY + g.h) / line);
            // Leaning letters keep their foot on the pen and move their top.
            const float lean = slant * (bottom - top);
            canvas_->TexMapRegion(
                texture_, IntRect{g.x, g.y, g.x + g.w, g.y + g.h},
                Quad{{{left + lean, top}, {right + lean, top}, {right, bottom}, {left, bottom}}},
                ColorQuad{{ct, ct, cb, cb}}, fxBlend);
        }
        pen += float(g.advance) * scale_;
    }
}

}  // namespace rz
