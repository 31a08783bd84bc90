#include "screens/GuiEdit.h"

#include <algorithm>

namespace rz {

TGuiEdit::TGuiEdit(TGuiControl* owner) : TGuiControl(owner) {
    Selector = {{0x80D67563, 0x80D67563, 0x80D67563, 0x80D67563}, true};
    Bkgrnd = {{0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF}, true};
    Border = {{0xFFB99D7F, 0xFFB99D7F, 0xFFB99D7F, 0xFFB99D7F}, true};
    Font.Top = Font.Bottom = 0xFFC56A31;
    DisabledFont.Top = DisabledFont.Bottom = 0xFF5F6B70;
    Width = 100;
    Height = 20;
    if (owner) {
        std::int32_t highest = -1;
        for (TGuiControl* sibling : owner->Children())
            if (auto* edit = dynamic_cast<TGuiEdit*>(sibling); edit && edit != this)
                highest = std::max(highest, edit->TabOrder);
        TabOrder = highest + 1;
    }
    keyCell_ = std::make_unique<std::int32_t>(0);
}

TGuiEdit::~TGuiEdit() = default;

int TGuiEdit::ClassIndex() const {
    return kClassEdit;
}

TGuiPropRef TGuiEdit::PropField(std::string_view n) {
    if (n == "Bkgrnd") return &Bkgrnd;
    if (n == "Border") return &Border;
    if (n == "Font") return &Font;
    if (n == "DisabledFont") return &DisabledFont;
    if (n == "Text") return &Text;
    if (n == "ReadOnly") return &ReadOnly;
    if (n == "TextAdjust") return &TextAdjust;
    if (n == "BlinkTicks") return &BlinkTicks;
    if (n == "Selector") return &Selector;
    if (n == "MaxLength") return &MaxLength;
    if (n == "TabOrder") return &TabOrder;
    return TGuiControl::PropField(n);
}

// The layout writes the plain fields; the writers' side effects follow here.
void TGuiEdit::PropChanged(std::string_view n) {
    if (n == "Text")
        SetText(std::string(Text));
    else if (n == "MaxLength")
        SetMaxLength(MaxLength);
    else if (n == "TabOrder")
        SetTabOrder(TabOrder);
}

void TGuiEdit::SetText(const std::string& text) {
    Text = text;
    if (MaxLength > 0 && static_cast<std::int32_t>(Text.size()) > MaxLength) Text.resize(MaxLength);
    CaretPos = static_cast<std::int32_t>(Text.size());
}

void TGuiEdit::SetMaxLength(std::int32_t n) {
    MaxLength = n;
    if (n > 0 && static_cast<std::int32_t>(Text.size()) > n) {
        Text.resize(n);
        CaretPos = std::min(CaretPos, n);
    }
}

void TGuiEdit::SetTabOrder(std::int32_t n) {
    TabOrder = n;
    if (!Parent()) return;
    const auto& siblings = Parent()->Children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (auto* edit = dynamic_cast<TGuiEdit*>(*it); edit && edit != this && edit->TabOrder == n)
            edit->SetTabOrder(n + 1);
}

void TGuiEdit::FocusNext() {}

std::string TGuiEdit::KeyName(std::int32_t) {
    return {};
}

void TGuiEdit::DoUpdate() {
    ++BlinkCounter;
}

void TGuiEdit::DoDraw() {}

void TGuiEdit::DoMouseEvent(int, int, int, int, int) {}

void TGuiEdit::DoKeyEvent(int, int, int) {}

}  // namespace rz
