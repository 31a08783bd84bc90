/*
 * Control classes that hold their layout properties as public members, so screens read and write
 * them directly while the layout reaches the same members by name. ClassIndex ties a class to its
 * property table in LayoutClasses.cpp, and PropField maps a declared name to the member behind it.
 * Constructors are inherited, so creating a control with an owner appends it to that owner's
 * children.
 */
#pragma once
// The GUI pack's control classes as the screens use them. Drawing and the rest of each
// class's properties follow the declarations in platform/gui/LayoutClasses.cpp.

#include <string>
#include <vector>

#include "platform/gui/GuiControl.h"

namespace rz {

// A panel; every screen is one.
class TGuiForm : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    void DoDraw() override;
    TGuiFill Bkgrnd, Border;
    std::string Image;

  protected:
    // The pointer type returned has to match the kind declared for the name, such as TGuiFill* for
    // Bkgrnd.
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiLabel : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Text;  // CP1251
    void SetText(const std::string& text) { Text = text; }
    void DoDraw() override;
    TGuiFont Font, DisabledFont;
    // Qualified because the member hides the enum of the same name inside the class.
    rz::Alignment Alignment = rz::Alignment::Left;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiButton : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Caption;  // CP1251
    // Pattern numbers of the button's image.
    std::int32_t NormalGlyph = 0, ClickedGlyph = 0, DisabledGlyph = 0;
    TGuiFont Font, DisabledFont, HoverFont;
    rz::Alignment Alignment = rz::Alignment::Center;
    std::int32_t Margin = 0;
    std::string Image;
    void DoDraw() override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiListBox : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    // SplitLayoutLines gives no items for empty text, but "a", LF, "b", LF gives three, the last
    // one empty.
    std::vector<std::string> Items;  // CP1251
    // The selected row; a click sets it only to an existing item.
    std::int32_t ItemIndex = -1;
    TGuiFill Bkgrnd, Border, Selected;
    TGuiFont Font, DisabledFont;
    // At 16, row 2 covers offsets 32 to 47 from the top.
    std::int32_t ItemHeight = 16;
    void DoDraw() override;
    void DoMouseEvent(int x, int y, int type, int button, int shift) override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiGauge : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::int32_t Minimum = 0, Maximum = 100;
    // With the default range, 25 shows the left quarter of the full track.
    std::int32_t Theta = 0;  // the position shown
    TGuiFill Bkgrnd, Border;
    std::string Image;
    void DoDraw() override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiPaint : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    TGuiFill Bkgrnd, Border;
    std::string Image;
    std::int32_t Pattern = 0;
    void DoDraw() override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiCheckBox : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Caption;
    bool Checked = false;
    TGuiFont Font, DisabledFont;
    std::string Image;
    GlyphPlace GlyphPos = GlyphPlace::Left;
    void DoDraw() override;
    void DoClick() override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

class TGuiRadioButton : public TGuiCheckBox {
  public:
    using TGuiCheckBox::TGuiCheckBox;
    int ClassIndex() const override;
    // Compared among siblings only: equal numbers under different parents don't exclude one
    // another.
    std::int32_t GroupIndex = 0;
    // Clears the group first, then calls TGuiControl::DoClick, bypassing the check box's version,
    // so OnClick sees the final state.
    void DoClick() override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
};

}  // namespace rz
