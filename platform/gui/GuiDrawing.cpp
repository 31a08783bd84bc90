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

// Sets a font's scale for the time of a measurement or a drawing.
class ScaleScope {
  public:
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

TGuiClip::TGuiClip(ICanvas* canvas, const IntRect& r) : canvas_(canvas) {
    if (!canvas_) return;
    saved_ = canvas_->ClipRect();
    canvas_->SetClipRect(Intersect(saved_, r));
}

TGuiClip::~TGuiClip() {
    if (canvas_) canvas_->SetClipRect(saved_);
}

IntRect Intersect(const IntRect& a, const IntRect& b) {
    IntRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

IntRect Inset(const IntRect& r, int by) {
    return {r.Left + by, r.Top + by, std::max(r.Left + by, r.Right - by),
            std::max(r.Top + by, r.Bottom - by)};
}

TGuiText::TGuiText(TGuiControl& control, const TGuiFont& font) : look_(font) {
    const TGuiContext* c = ContextOf(control);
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

void TGuiText::Pass(std::string_view text, float x, float y, Color top, Color bottom) const {
    const float slant = (look_.Style & kFontItalic) ? 0.2f : 0.0f;
    const bool bold = look_.Style & kFontBold;
    auto once = [&](float px) {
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
        const float d = std::max(1.0f, std::nearbyint(static_cast<float>(look_.Scale) * 1.5f));
        Pass(text, x + d, y + d, kShadow, kShadow);
    }
    if (look_.Style & kFontEmboss) {
        Pass(text, x - 1, y - 1, kEmbossLight, kEmbossLight);
        Pass(text, x + 1, y + 1, kEmbossDark, kEmbossDark);
    }
    Pass(text, x, y, look_.Top, look_.Bottom);
}

float AlignedX(Alignment alignment, float left, float right, float width) {
    switch (alignment) {
        case Alignment::Left:
            return left;
        case Alignment::Center:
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
    if (!canvas || !image) return;
    canvas->Draw(image, pattern, float(x), float(y), control.DrawFx);
}

}  // namespace rz
