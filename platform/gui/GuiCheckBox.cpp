/*
 * Draws a glyph beside, above or below a caption and flips Checked on a click. GlyphPos decides
 * which edge of the rectangle the glyph takes, and the caption gets what is left. Pattern 0 of the
 * image is the unchecked glyph and pattern 1 the checked one.
 */
#include "platform/Images.h"
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {
namespace {
constexpr int kGap = 6;  // between the glyph and the caption
}

int TGuiCheckBox::ClassIndex() const {
    return kClassCheckBox;
}

TGuiPropRef TGuiCheckBox::PropField(std::string_view n) {
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Caption") return &Caption;
    if (n == "Checked") return &Checked;
    if (n == "Image") return &Image;
    if (n == "GlyphPos") return &GlyphPos;
    return TGuiControl::PropField(n);
}

void TGuiCheckBox::DoClick() {
    // Flipped before the base call, so OnClick sees the new state.
    Checked = !Checked;
    TGuiControl::DoClick();
}

void TGuiCheckBox::DoDraw() {
    const IntRect r = GetScreenRect();
    const rz::Image* image = FindImage(*this, Image);
    const int gw = image ? image->visibleWidth : 0, gh = image ? image->visibleHeight : 0;
    // With no image the sizes and the gap are 0, and the caption keeps the full rectangle.
    const int gap = image ? kGap : 0;
    IntRect caption = r;
    // Centred by halving the spare height: a box 20 high and a glyph 16 high give an offset of 2.
    int gx = r.Left, gy = r.Top + (r.Bottom - r.Top - gh) / 2;
    rz::Alignment align = rz::Alignment::Left;
    switch (GlyphPos) {
        case GlyphPlace::Left:
            caption.Left += gw + gap;
            break;
        case GlyphPlace::Right:
            gx = r.Right - gw;
            caption.Right -= gw + gap;
            break;
        case GlyphPlace::Top:
            gx = r.Left + (r.Right - r.Left - gw) / 2;
            gy = r.Top;
            caption.Top += gh + gap;
            align = rz::Alignment::Center;
            break;
        case GlyphPlace::Bottom:
            gx = r.Left + (r.Right - r.Left - gw) / 2;
            gy = r.Bottom - gh;
            caption.Bottom -= gh + gap;
            align = rz::Alignment::Center;
            break;
    }
    DrawPattern(*this, image, Checked ? 1 : 0, gx, gy);
    DrawLine(TGuiText(*this, Enabled ? Font : DisabledFont), Caption, align, caption);
}

}  // namespace rz
