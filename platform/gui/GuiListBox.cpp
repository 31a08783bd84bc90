/*
 * Draws a list of fixed-height rows and selects one on a mouse press. Drawing and hit-testing both
 * count rows from the control's top edge by ItemHeight, so the two must change together.
 */
#include "platform/gui/GuiClasses.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {
namespace {
constexpr int kTextInset = 4;  // the rows' text from the left edge
}

int TGuiListBox::ClassIndex() const {
    return kClassListBox;
}

TGuiPropRef TGuiListBox::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Selected") return &Selected;
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Items") return &Items;
    if (n == "ItemIndex") return &ItemIndex;
    if (n == "ItemHeight") return &ItemHeight;
    return TGuiControl::PropField(n);
}

void TGuiListBox::DoMouseEvent(int, int y, int type, int, int) {
    if (type != kMouseDown || !Enabled || ItemHeight <= 0) return;
    const int offset = y - GetScreenRect().Top;
    // Division rounds toward zero, so without this a point just above the list would pick row 0.
    if (offset < 0) return;
    // With ItemHeight 20, an offset of 45 is row 2; a press below the last item keeps the
    // selection.
    const int row = offset / ItemHeight;
    if (row < static_cast<int>(Items.size())) ItemIndex = row;
}

void TGuiListBox::DoDraw() {
    const IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    const TGuiText text(*this, Enabled ? Font : DisabledFont);
    for (std::size_t i = 0; i < Items.size() && ItemHeight > 0; ++i) {
        const int top = r.Top + static_cast<int>(i) * ItemHeight;
        // Rows starting past the bottom are skipped; the last one drawn may still reach beyond it.
        if (top >= r.Bottom) break;
        const IntRect row{r.Left, top, r.Right, top + ItemHeight};
        if (static_cast<std::int32_t>(i) == ItemIndex) DrawFill(*this, row, Selected);
        DrawLine(text, Items[i], rz::Alignment::Left,
                 IntRect{row.Left + kTextInset, row.Top, row.Right, row.Bottom});
    }
    DrawOutline(*this, r, Border);
}

}  // namespace rz
