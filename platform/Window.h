#pragma once
// The game's one window and the events it delivers to the main form.

#include <functional>
#include <string>

namespace rz {

struct WindowEvents {
    // A close request (the window's close button). Set canClose to allow it.
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void()> OnMinimize;
    std::function<void()> OnHide;
    // Window key events with Windows virtual-key codes.
    std::function<void(int virtualKey)> OnKeyDown;
    std::function<void(int virtualKey)> OnKeyUp;
    // Typed text, CP1251.
    std::function<void(const std::string& text)> OnChar;
    std::function<void(int button, int x, int y)> OnMouseDown;
    std::function<void(int button, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;
    // The connection to the display is gone and the program ends right after: save what must
    // not be lost; true when it was saved.
    std::function<bool()> OnDisplayLost;
};

class IWindow {
  public:
    virtual ~IWindow() = default;
    WindowEvents Events;

    virtual void SetCaption(const std::string& cp1251Caption) = 0;
    // Outer size and position of the window, and the size of the screen it is on.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int OuterWidth() const = 0;
    virtual int OuterHeight() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetPosition(int left, int top) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Mouse position in client pixels (the 800 x 600 playfield).
    virtual void MousePosition(int& x, int& y) const = 0;
    // Asks to close: goes through OnCloseQuery like the close button.
    virtual void Close() = 0;
    virtual std::string ClipboardText() const = 0;  // CP1251
};

}  // namespace rz
