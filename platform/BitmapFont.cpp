#include "platform/BitmapFont.h"

namespace rz {

BitmapFont::BitmapFont(std::string name, const FontRecord& metrics, int texture, ICanvas* canvas)
    : name_(std::move(name)),
      lineHeight_(metrics.lineHeight),
      glyphs_(metrics.glyphs),
      texture_(texture),
      canvas_(canvas) {}

float BitmapFont::TextWidth(std::string_view text) const {
    int advance = 0;
    for (char c : text) advance += glyphs_[static_cast<unsigned char>(c)].advance;
    return float(advance) * scale_;
}

float BitmapFont::TextHeight(std::string_view) const {
    return float(lineHeight_) * scale_;
}

void BitmapFont::TextOut(std::string_view text, float x, float y, Color color) {
    if (!canvas_) return;
    float pen = x;
    for (char c : text) {
        const Glyph& g = glyphs_[static_cast<unsigned char>(c)];
        if (g.w > 0 && g.h > 0) {
            const float left = pen + float(g.offsetX) * scale_;
            const float top = y + float(g.offsetY) * scale_;
            const float right = left + float(g.w) * scale_;
            const float bottom = top + float(g.h) * scale_;
            canvas_->TexMapRegion(
                texture_, IntRect{g.x, g.y, g.x + g.w, g.y + g.h},
                Quad{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}},
                ColorQuad::All(color), fxBlend);
        }
        pen += float(g.advance) * scale_;
    }
}

}  // namespace rz
