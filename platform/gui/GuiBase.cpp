/*
 * Draws and updates the tree of controls and turns window events into calls on one control. Mouse
 * events first find the front-most control under the pointer; key events go to the end of the
 * focus chain. A click is a left press and release on the same control, remembered in pressed_
 * between the two. Held Shift, Ctrl and Alt keys are gathered in held_ from key events and added
 * to the shift state passed on. The root itself never receives these events.
 */
#include "platform/gui/GuiBase.h"

#include "platform/Canvas.h"
#include "platform/gui/GuiDrawing.h"

namespace rz {

namespace {
constexpr int kPlayfieldWidth = 800, kPlayfieldHeight = 600;
}

TGuiBase::TGuiBase(const TGuiContext& context) : TGuiControl(nullptr), context_(context) {
    Name = "GuiBase";
    Width = kPlayfieldWidth;
    Height = kPlayfieldHeight;
}

TGuiBase::~TGuiBase() = default;

// Hidden controls are updated as well, a parent before its children.
void TGuiBase::UpdateTree(TGuiControl& control) {
    control.DoUpdate();
    for (TGuiControl* child : control.Children()) UpdateTree(*child);
}

void TGuiBase::Point(int x, int y) {
    pointerKnown_ = true;
    pointerX_ = x;
    pointerY_ = y;
    hovered_ = ControlAt(x, y);
}

void TGuiBase::Update() {
    ++ticks_;
    if (pointerKnown_) hovered_ = ControlAt(pointerX_, pointerY_);
    for (TGuiControl* child : Children()) UpdateTree(*child);
}

void TGuiBase::DrawTree(TGuiControl& control) {
    if (!control.Visible) return;
    {
        // Nothing a control draws leaves the part of it its parents show.
        TGuiClip clip(context_.Canvas, control.GetVisibleRect());
        control.DoDraw();
    }
    const auto& children = control.Children();
    // The first child is the front one, so drawing runs from the last to the first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) DrawTree(**it);
}

void TGuiBase::Draw() {
    ICanvas* canvas = context_.Canvas;
    const IntRect saved = canvas ? canvas->ClipRect() : IntRect{};
    const auto& children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DrawTree(**it);
    if (canvas) canvas->SetClipRect(saved);
}

namespace {
constexpr int kLeftButton = 0;  // only the left button clicks and focuses
}

void TGuiBase::MouseDown(int button, int x, int y, int shift) {
    Point(x, y);
    TGuiControl* target = hovered_;
    if (!target || target == this) return;
    if (button == kLeftButton) {
        pressed_ = target;
        if (target->Enabled) target->SetFocus();
    }
    target->DoMouseEvent(x, y, kMouseDown, button, shift | held_);
}

void TGuiBase::MouseUp(int button, int x, int y, int shift) {
    Point(x, y);
    TGuiControl* target = hovered_;
    if (!target || target == this) {
        if (button == kLeftButton) pressed_ = nullptr;
        return;
    }
    target->DoMouseEvent(x, y, kMouseUp, button, shift | held_);
    if (button != kLeftButton) return;
    TGuiControl* pressed = pressed_;
    // Cleared before DoClick, so a click handler already sees no pressed control.
    pressed_ = nullptr;
    // A press on one control released on another gives no click. Showing and Enabled are read
    // after DoMouseEvent, which may have hidden or disabled the control.
    if (target == pressed && target->Showing() && target->Enabled) target->DoClick();
}

void TGuiBase::MouseMove(int x, int y, int shift) {
    Point(x, y);
    TGuiControl* target = hovered_;
    if (target && target != this) target->DoMouseEvent(x, y, kMouseMove, 0, shift | held_);
}

TGuiControl* TGuiBase::KeyTarget() {
    TGuiControl* target = FocusedLeaf();
    // The leaf may be hidden or disabled, or be the root when nothing has focus; keys are then
    // dropped.
    if (target == this || !target->Showing() || !target->Enabled) return nullptr;
    return target;
}

namespace {

int ShiftBit(int key) {
    switch (key) {
        case 16:
            return kShiftShift;
        case 17:
            return kShiftCtrl;
        case 18:
            return kShiftAlt;
        default:
            return 0;
    }
}

}  // namespace

void TGuiBase::KeyDown(int key, int shift) {
    held_ |= ShiftBit(key);
    if (TGuiControl* target = KeyTarget()) target->DoKeyEvent(key, kKeyDown, shift | held_);
}

void TGuiBase::KeyUp(int key, int shift) {
    // Cleared first, so the release of Shift is passed on without the Shift bit from held_.
    held_ &= ~ShiftBit(key);
    if (TGuiControl* target = KeyTarget()) target->DoKeyEvent(key, kKeyUp, shift | held_);
}

void TGuiBase::Char(int cp1251Code, int shift) {
    if (TGuiControl* target = KeyTarget()) target->DoKeyEvent(cp1251Code, kKeyChar, shift | held_);
}

}  // namespace rz
