#pragma once
// The GUI pack's control tree: every menu screen is a tree of these, read from the layout.
// The screens find controls by name, show, hide, move, enable and fill them, and get their
// click events; they never create or free controls.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Types.h"
#include "platform/gui/LayoutClasses.h"

namespace rz {

class TGuiBase;
class ICanvas;
class IFontList;
class IImageList;

// Four corner colours (top-left, top-right, bottom-right, bottom-left) and whether the fill
// is drawn at all.
struct TGuiFill {
    std::array<Color, 4> Colors{};
    bool Visible = false;
};

// A bitmap font of the framework's font list, by index, with its colours and look.
struct TGuiFont {
    std::int32_t Index = -1;  // negative or past the list: no text is drawn
    Color Top = 0xFFFFFFFF;
    Color Bottom = 0xFFFFFFFF;
    double Scale = 1.0;
    std::uint8_t Style = 0;  // kFontBold, kFontItalic, kFontShadow, kFontEmboss
    double Spacing = 0.0;    // extra advance per letter, unscaled pixels
};

// Where a layout property of a control is stored; the alternative matches the kind its class
// declares (Integer: int32, Text: string, DrawFx and Colour: uint32, ...).
using TGuiPropRef =
    std::variant<std::monostate, std::int32_t*, std::string*, bool*, std::uint32_t*, Alignment*,
                 GlyphPlace*, std::vector<std::string>*, TGuiFill*, TGuiFont*>;

// Mouse event types and the key event types a control receives.
constexpr int kMouseDown = 0, kMouseUp = 1, kMouseMove = 2;
constexpr int kKeyDown = 0, kKeyUp = 1, kKeyChar = 2;
// Shift state bits of mouse and key events.
constexpr int kShiftShift = 1, kShiftAlt = 2, kShiftCtrl = 4;

class TGuiControl {
  public:
    // Appends the new control to the owner's children (the first child becomes the owner's
    // focused child). No owner: a root.
    explicit TGuiControl(TGuiControl* owner);
    virtual ~TGuiControl();
    TGuiControl(const TGuiControl&) = delete;
    TGuiControl& operator=(const TGuiControl&) = delete;

    std::string Name;  // CP1251; found by name ignoring ASCII case
    bool Visible = true;
    bool Enabled = true;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;  // relative to the parent
    std::string Tag;                                        // the text the layout gave
    std::uint32_t DrawFx = 0x504;
    // Called on a click inside the control while it and all its parents are visible and it
    // is enabled. Handlers need no argument.
    std::function<void()> OnClick;

    TGuiControl* Parent() const { return parent_; }
    // Front to back: the first child is drawn last (on top) and hit-tested first.
    const std::vector<TGuiControl*>& Children() const { return children_; }
    // First control of the subtree (this one included) with the name, depth-first in child
    // order, ASCII case ignored; nullptr when none.
    TGuiControl* FindControl(std::string_view name);
    // The root of the tree this control is in.
    TGuiBase* Root();

    void BringToFront();  // to the front of the parent's list
    void SendToBack();    // to the end of the parent's list
    void SetFocus();
    bool IsFocused() const;
    // Bounds on the screen, and the part of them inside every parent.
    IntRect GetScreenRect() const;
    IntRect GetVisibleRect() const;
    // Whether this control and all its parents are visible.
    bool Showing() const;

    // Layout properties, by name (ASCII case ignored). SetPropByName returns false when the
    // text does not convert; an undeclared name changes nothing and returns true.
    virtual bool SetPropByName(std::string_view name, const std::string& text);
    virtual TGuiFill* GetFillByName(std::string_view name);
    virtual TGuiFont* GetFontByName(std::string_view name);

    // Per tick, from TGuiBase::Update, for every control of the tree.
    virtual void DoUpdate() {}
    // In the render pass, back to front, only while Showing().
    virtual void DoDraw() {}
    // Mouse events in screen pixels; key events to the focused control.
    virtual void DoMouseEvent(int x, int y, int type, int button, int shift);
    virtual void DoKeyEvent(int key, int type, int shift);
    // A click (button down and up inside the control while it shows and is enabled): the
    // control's own reaction, then OnClick.
    virtual void DoClick();
    // Hide and show hooks: hiding passes the parent's focus on.
    virtual void DoHide();
    virtual void DoShow();

    // The control's own class index in the layout's class table.
    virtual int ClassIndex() const = 0;

    // Shows or hides the control, calling DoShow or DoHide when the flag changes.
    void SetVisible(bool visible);
    // The deepest control of the subtree under the screen point that is showing (this one
    // when none of its children is), front child first; nullptr when the point is outside.
    TGuiControl* ControlAt(int x, int y);
    // The end of the focus chain from this control down (this one when it has no children).
    TGuiControl* FocusedLeaf();

  protected:
    // The member behind a declared property, by the name as the class table spells it.
    virtual TGuiPropRef PropField(std::string_view declaredName);
    // After a property was set from the layout.
    virtual void PropChanged(std::string_view /*declaredName*/) {}

    TGuiControl* parent_ = nullptr;
    std::vector<TGuiControl*> children_;  // owned
    TGuiControl* focused_ = nullptr;      // the focused child
};

}  // namespace rz
