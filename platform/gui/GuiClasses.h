#pragma once
// The GUI pack's control classes as the screens use them. Drawing and the rest of each
// class's properties follow the declarations in screens/LayoutClasses.cpp.

#include <string>
#include <vector>

#include "platform/gui/GuiControl.h"

namespace rz {

// A panel; every screen is one.
class TGuiForm : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
};

class TGuiLabel : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Text;  // CP1251
    void SetText(const std::string& text) { Text = text; }
};

class TGuiButton : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Caption;  // CP1251
    // Pattern numbers of the button's image.
    std::int32_t NormalGlyph = 0, ClickedGlyph = 0, DisabledGlyph = 0;
};

class TGuiListBox : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::vector<std::string> Items;  // CP1251
    // The selected row; a click sets it only to an existing item.
    std::int32_t ItemIndex = -1;
};

class TGuiGauge : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::int32_t Minimum = 0, Maximum = 100;
    std::int32_t Theta = 0;  // the position shown
};

class TGuiPaint : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
};

class TGuiCheckBox : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override;
    std::string Caption;
    bool Checked = false;
};

class TGuiRadioButton : public TGuiCheckBox {
  public:
    using TGuiCheckBox::TGuiCheckBox;
    int ClassIndex() const override;
    std::int32_t GroupIndex = 0;
};

}  // namespace rz
