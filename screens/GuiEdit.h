#pragma once
// The game's edit box: a one-line text box (Tag 0) or a key-capture box (Tag 1) that takes
// a free key out of its pool and shows the key's name.

#include <bitset>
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

    std::int32_t BlinkCounter = 0;
    std::string Text;  // CP1251; written through SetText
    std::int32_t ScrollX = 0;
    std::int32_t TextAdjust = 0;
    std::int32_t CaretPos = 0;
    TGuiFill Selector;
    std::int32_t BlinkTicks = 8;
    bool ReadOnly = false;
    std::int32_t MaxLength = 0;
    std::int32_t TabOrder = 0;
    TGuiFill Bkgrnd, Border;
    TGuiFont Font, DisabledFont;
    // The key a key-capture box holds (a Windows virtual-key code).
    std::int32_t& KeyCell() { return *keyCell_; }
    // The form's pools of keys free for binding; a key-capture box without them takes nothing.
    std::bitset<256>* CharKeyPool = nullptr;
    std::bitset<256>* SpecialKeyPool = nullptr;

    void SetText(const std::string& text);
    void SetMaxLength(std::int32_t n);
    void SetTabOrder(std::int32_t n);
    void FocusNext();
    // The name shown for a key code.
    static std::string KeyName(std::int32_t code);
    // A key-capture box left empty without the focus takes its old key back, text and pool,
    // when that key is still free; when another box has taken it meanwhile, the box is left
    // without a key (code 0), so that no two boxes ever hold the same key.
    void RestoreKey();

    void DoUpdate() override;
    void DoDraw() override;
    void DoMouseEvent(int x, int y, int type, int button, int shift) override;
    void DoKeyEvent(int key, int type, int shift) override;

  protected:
    TGuiPropRef PropField(std::string_view n) override;
    void PropChanged(std::string_view n) override;

  private:
    struct Cell {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Empty() const { return Right <= Left || Bottom <= Top; }
    };
    // 0 stock editing, 1 key capture, anything else: a box that does nothing.
    int Mode() const;
    // The caret cell of a position, inside the box, before scrolling.
    Cell CaretCell(int pos);
    bool CaretOutOfView();
    void ScrollToRight();
    void ScrollToLeft();
    void ClampScroll();
    void Insert(const std::string& text);
    void Paste();
    void StockKey(int key, int shift);
    void StockChar(int code);
    void CaptureKey(int key);
    void CaptureChar(int code);
    void GiveUpFocus();
    // Whether the caret block shows in this tick.
    bool BlinkOn() const;
    void DrawStock();
    void DrawCapture();

    std::unique_ptr<std::int32_t> keyCell_;
};

}  // namespace rz
