#pragma once
// A bitmap font: the metrics of the 256 CP1251 codes and a glyph atlas texture of the canvas.
// Each glyph is drawn as its own textured quad, so any canvas with pixels can show text.

#include <array>
#include <string>

#include "platform/Canvas.h"
#include "platform/DataRecords.h"
#include "platform/Fonts.h"

namespace rz {

class BitmapFont : public IFont {
  public:
    // metrics' png is not used; texture is the canvas's handle of the atlas.
    BitmapFont(std::string name, const FontRecord& metrics, int texture, ICanvas* canvas);

    const std::string& Name() const override { return name_; }
    float Scale() const override { return scale_; }
    void SetScale(float scale) override { scale_ = scale; }
    float TextWidth(std::string_view text) const override;
    float TextHeight(std::string_view text) const override;
    void TextOut(std::string_view text, float x, float y, Color color) override;
    void TextOutShaded(std::string_view text, float x, float y, Color top, Color bottom,
                       float slant = 0) override;

  private:
    std::string name_;
    std::uint32_t lineHeight_;
    std::array<Glyph, 256> glyphs_;
    int texture_;
    ICanvas* canvas_;
    float scale_ = 1.0f;
};

}  // namespace rz
