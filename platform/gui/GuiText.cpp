/*
 * Measures and draws text with a font shared through the root's font list. Since the scale is a
 * setting of that shared font, each measurement or drawing sets it for its own duration and then
 * puts the old one back. Out lays the effects down first and the text itself last, each through
 * Pass.
 */
#include "platform/gui/GuiText.h"

#include <algorithm>
#include <cmath>

#include "platform/Fonts.h"
#include "platform/gui/GuiBase.h"

namespace rz {
namespace {

// Sets a font's scale for the time of a measurement or a drawing.
class ScaleScope {
  public:
    // The old scale is saved before the new one is set; the destructor restores it on every way
    // out.
    ScaleScope(IFont* font, double scale) : font_(font), saved_(font ? font->Scale() : 1.0f) {
        if (font_) font_->SetScale(static_cast<float>(scale));
    }
    ~ScaleScope() {
        if (font_) font_->SetScale(saved_);
    }

  private:
    IFont* font_;
    float saved_;
};

constexpr Color kShadow = 0x90000000, kEmbossLight = 0x80FFFFFF, kEmbossDark = 0x80000000;

}  // namespace

// Only a reference to the font's look is kept, so the TGuiFont must outlive this object.
TGuiText::TGuiText(TGuiControl& control, const TGuiFont& font) : look_(font) {
    const TGuiBase* root = control.Root();
    const TGuiContext* c = root ? &root->Context() : nullptr;
    if (c && c->Fonts && font.Index >= 0 && font.Index < c->Fonts->Count())
        font_ = c->Fonts->At(font.Index);
}

float TGuiText::Spacing() const {
    return static_cast<float>(look_.Spacing * look_.Scale);
}

float TGuiText::Width(std::string_view text) const {
    if (!font_) return 0;
    ScaleScope scale(font_, look_.Scale);
    return font_->TextWidth(text) + Spacing() * static_cast<float>(text.size());
}

float TGuiText::Height(std::string_view text) const {
    if (!font_) return 0;
    ScaleScope scale(font_, look_.Scale);
    return font_->TextHeight(text);
}

// Relies on Out for a non-null font and for the scale, which the letter widths below depend on.
void TGuiText::Pass(std::string_view text, float x, float y, Color top, Color bottom) const {
    const float slant = (look_.Style & kFontItalic) ? 0.2f : 0.0f;
    const bool bold = look_.Style & kFontBold;
    auto once = [&](float px) {
        // Without extra spacing the whole string goes out in one call; otherwise each letter is
        // placed by hand.
        if (Spacing() == 0) {
            font_->TextOutShaded(text, px, y, top, bottom, slant);
            return;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string_view letter = text.substr(i, 1);
            font_->TextOutShaded(letter, px, y, top, bottom, slant);
            px += font_->TextWidth(letter) + Spacing();
        }
    };
    once(x);
    if (bold) once(x + 1);
}

void TGuiText::Out(std::string_view text, float x, float y) const {
    if (!font_ || text.empty()) return;
    ScaleScope scale(font_, look_.Scale);
    // Whole pixels keep the letters sharp.
    x = std::nearbyint(x);
    y = std::nearbyint(y);
    if (look_.Style & kFontShadow) {
        // The shadow offset grows with the scale but is at least one pixel: scale 0.5 gives 1,
        // scale 2 gives 3.
        const float d = std::max(1.0f, std::nearbyint(static_cast<float>(look_.Scale) * 1.5f));
        Pass(text, x + d, y + d, kShadow, kShadow);
    }
    if (look_.Style & kFontEmboss) {
        Pass(text, x - 1, y - 1, kEmbossLight, kEmbossLight);
        Pass(text, x + 1, y + 1, kEmbossDark, kEmbossDark);
    }
    Pass(text, x, y, look_.Top, look_.Bottom);
}

}  // namespace rz
