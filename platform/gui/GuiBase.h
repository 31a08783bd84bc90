#pragma once
// The GUI root: its children are the screens of the layout. It draws them, updates them once
// per tick and routes the window's mouse and key events to them.

#include "platform/Gui.h"
#include "platform/gui/GuiControl.h"

namespace rz {

class IWindow;

struct TGuiContext {
    ICanvas* Canvas = nullptr;
    IFontList* Fonts = nullptr;
    IImageList* Images = nullptr;
    IWindow* Window = nullptr;  // the clipboard; may be null in tests
};

class TGuiBase : public TGuiControl, public IGuiBase {
  public:
    explicit TGuiBase(const TGuiContext& context);
    ~TGuiBase() override;
    int ClassIndex() const override { return -1; }

    const TGuiContext& Context() const { return context_; }

    // IGuiBase: once per tick (caret blink, and the control under the pointer found again,
    // as screens come and go under a still pointer; no input), and the render pass.
    void Update() override;
    void Draw() override;

    // Window events, in client pixels (the 800 x 600 playfield) and virtual-key codes. The
    // shift state reaching the controls adds the Shift, Ctrl and Alt keys held down.
    void MouseDown(int button, int x, int y, int shift = 0);
    void MouseUp(int button, int x, int y, int shift = 0);
    void MouseMove(int x, int y, int shift = 0);
    void KeyDown(int key, int shift = 0);
    void KeyUp(int key, int shift = 0);
    void Char(int cp1251Code, int shift = 0);

    // The control under the pointer, and the one a button went down on (until it goes up).
    TGuiControl* Hovered() const { return hovered_; }
    TGuiControl* Pressed() const { return pressed_; }
    // Ticks since the root was made, counted by Update.
    std::uint32_t Ticks() const { return ticks_; }

  private:
    void DrawTree(TGuiControl& control);
    void UpdateTree(TGuiControl& control);
    TGuiControl* KeyTarget();

    TGuiContext context_;
    TGuiControl* hovered_ = nullptr;
    TGuiControl* pressed_ = nullptr;
    std::uint32_t ticks_ = 0;
    int held_ = 0;  // the shift keys held, from the window's key events
    // The last pointer position the window reported, for the hover of screens shown under it.
    bool pointerKnown_ = false;
    int pointerX_ = 0, pointerY_ = 0;
    void Point(int x, int y);
};

}  // namespace rz
