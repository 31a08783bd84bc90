#pragma once
// The game's edit box: a one-line text box (Tag 0) or a key-capture box (Tag 1) that takes
// a free key out of its pool and shows the key's name.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/GuiControl.h"

namespace rz {

class TGuiEdit : public TGuiControl {
  public:
    explicit TGuiEdit(TGuiControl* owner);
    ~TGuiEdit() override;
    int ClassIndex() const override;

    std::string Text;  // CP1251; written through SetText
    std::int32_t CaretPos = 0;
    std::int32_t MaxLength = 0;
    std::int32_t TabOrder = 0;
    // The key a key-capture box holds (a Windows virtual-key code).
    std::int32_t& KeyCell() { return *keyCell_; }

    void SetText(const std::string& text);
    void SetMaxLength(std::int32_t n);
    void SetTabOrder(std::int32_t n);
    void FocusNext();
    // The name shown for a key code.
    static std::string KeyName(std::int32_t code);

  private:
    std::unique_ptr<std::int32_t> keyCell_;
};

}  // namespace rz
