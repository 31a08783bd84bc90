/*
 * Keeps the tree of controls and what depends on it: front-to-back order, focus, screen position,
 * visibility and hit tests; it also sets properties from layout text. The order of children_ is
 * the order of depth, front first, and both hit tests and the hand-over of focus follow it. Focus
 * is a chain: focused_ names one child or none, and following it down from the root gives the
 * control that gets keys. A property goes through a declaration found by name, whose kind picks
 * the parser, and through PropField for the address.
 */
#include "platform/gui/GuiControl.h"

#include <algorithm>
#include <cstring>

#include "platform/Text.h"
#include "platform/gui/GuiBase.h"

namespace rz {

// The owner takes the new control as its last, rearmost child and will delete it, so an owned
// control must come from new. The first child of an owner gets its focus.
TGuiControl::TGuiControl(TGuiControl* owner) : parent_(owner) {
    if (!owner) return;
    owner->children_.push_back(this);
    if (!owner->focused_) owner->focused_ = this;
}

TGuiControl::~TGuiControl() {
    for (TGuiControl* child : children_) {
        // With no parent the child skips the sibling cleanup in its own destructor, which would
        // erase from children_ while this loop walks it.
        child->parent_ = nullptr;
        delete child;
    }
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (parent_->focused_ == this)
        parent_->focused_ = siblings.empty() ? nullptr : siblings.front();
}

TGuiControl* TGuiControl::FindControl(std::string_view name) {
    if (SameTextAscii(Name, name)) return this;
    for (TGuiControl* child : children_)
        if (TGuiControl* found = child->FindControl(name)) return found;
    return nullptr;
}

// Null when the topmost control is not a TGuiBase, as in a tree not attached to one.
TGuiBase* TGuiControl::Root() {
    TGuiControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TGuiBase*>(c);
}

void TGuiControl::BringToFront() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // From A, B, C, bringing C forward gives C, A, B; the others keep their order.
    std::rotate(siblings.begin(), it, it + 1);
}

void TGuiControl::SendToBack() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(it, it + 1, siblings.end());
}

// Sets the link in each ancestor up to the top; setting the parent's alone could leave keys going
// to another branch.
void TGuiControl::SetFocus() {
    for (TGuiControl* c = this; c->parent_; c = c->parent_) c->parent_->focused_ = c;
}

// The links of the whole path must lead here; a control with no parent counts as focused.
bool TGuiControl::IsFocused() const {
    for (const TGuiControl* c = this; c->parent_; c = c->parent_)
        if (c->parent_->focused_ != c) return false;
    return true;
}

TGuiControl* TGuiControl::FocusedLeaf() {
    TGuiControl* c = this;
    while (c->focused_) c = c->focused_;
    return c;
}

IntRect TGuiControl::GetScreenRect() const {
    std::int32_t x = Left, y = Top;
    for (const TGuiControl* p = parent_; p; p = p->parent_) {
        x += p->Left;
        y += p->Top;
    }
    return {x, y, x + Width, y + Height};
}

IntRect TGuiControl::GetVisibleRect() const {
    IntRect r = GetScreenRect();
    for (const TGuiControl* p = parent_; p; p = p->parent_) {
        const IntRect pr = p->GetScreenRect();
        r.Left = std::max(r.Left, pr.Left);
        r.Top = std::max(r.Top, pr.Top);
        r.Right = std::min(r.Right, pr.Right);
        r.Bottom = std::min(r.Bottom, pr.Bottom);
    }
    // A child from 300 to 350 in a parent ending at 200 would get Right 200; it becomes 300, an
    // empty rectangle that no point hits.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

bool TGuiControl::Showing() const {
    for (const TGuiControl* c = this; c; c = c->parent_)
        if (!c->Visible) return false;
    return true;
}

void TGuiControl::SetVisible(bool visible) {
    if (Visible == visible) return;
    // Stored before the calls, so DoHide passes over this control when it looks for a new focus.
    Visible = visible;
    if (visible)
        DoShow();
    else
        DoHide();
}

TGuiControl* TGuiControl::ControlAt(int x, int y) {
    if (!Visible) return nullptr;
    const IntRect r = GetVisibleRect();
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return nullptr;
    // Children are tried before the control itself, front first, and disabled ones are hit too.
    for (TGuiControl* child : children_)
        if (TGuiControl* hit = child->ControlAt(x, y)) return hit;
    return this;
}

TGuiPropRef TGuiControl::PropField(std::string_view n) {
    if (n == "Left") return &Left;
    if (n == "Top") return &Top;
    if (n == "Width") return &Width;
    if (n == "Height") return &Height;
    if (n == "Tag") return &Tag;
    if (n == "Visible") return &Visible;
    if (n == "Enabled") return &Enabled;
    if (n == "Name") return &Name;
    if (n == "DrawFx") return &DrawFx;
    return {};
}

bool TGuiControl::SetPropByName(std::string_view name, const std::string& text) {
    const PropDecl* decl = FindProp(ClassIndex(), name);
    // An undeclared name is ignored and reported as success; false means a declared property could
    // not be set.
    if (!decl) return true;
    // PropField compares exactly, so it gets the declaration's spelling, not the caller's.
    const TGuiPropRef field = PropField(decl->name);
    bool ok = false;
    switch (decl->kind) {
        case PropKind::Integer:
            if (auto* p = std::get_if<std::int32_t*>(&field)) ok = ParseLayoutInt(text, **p);
            break;
        case PropKind::DrawFx:
            if (auto* p = std::get_if<std::uint32_t*>(&field)) {
                std::int32_t v = 0;
                // Parsed into a temporary, so text that fails leaves the field as it was; a parsed
                // -1 is stored as 4294967295.
                ok = ParseLayoutInt(text, v);
                if (ok) **p = static_cast<std::uint32_t>(v);
            }
            break;
        case PropKind::Colour:
            if (auto* p = std::get_if<std::uint32_t*>(&field)) ok = ParseLayoutColour(text, **p);
            break;
        case PropKind::Text:
            if (auto* p = std::get_if<std::string*>(&field)) {
                **p = text;
                ok = true;
            }
            break;
        case PropKind::Boolean:
            if (auto* p = std::get_if<bool*>(&field)) ok = ParseLayoutBool(text, **p);
            break;
        case PropKind::Alignment:
            if (auto* p = std::get_if<Alignment*>(&field)) ok = ParseLayoutAlignment(text, **p);
            break;
        case PropKind::GlyphPos:
            if (auto* p = std::get_if<GlyphPlace*>(&field)) ok = ParseLayoutGlyphPlace(text, **p);
            break;
        case PropKind::Lines:
            if (auto* p = std::get_if<std::vector<std::string>*>(&field)) {
                **p = SplitLayoutLines(text);
                ok = true;
            }
            break;
        case PropKind::Fill:
        case PropKind::Font:
            break;  // stored as binary blocks, never as text
    }
    if (ok) PropChanged(decl->name);
    return ok;
}

TGuiFill* TGuiControl::GetFillByName(std::string_view name) {
    const PropDecl* decl = FindProp(ClassIndex(), name);
    if (!decl || decl->kind != PropKind::Fill) return nullptr;
    const TGuiPropRef field = PropField(decl->name);
    auto* p = std::get_if<TGuiFill*>(&field);
    return p ? *p : nullptr;
}

TGuiFont* TGuiControl::GetFontByName(std::string_view name) {
    const PropDecl* decl = FindProp(ClassIndex(), name);
    if (!decl || decl->kind != PropKind::Font) return nullptr;
    const TGuiPropRef field = PropField(decl->name);
    auto* p = std::get_if<TGuiFont*>(&field);
    return p ? *p : nullptr;
}

void TGuiControl::DoMouseEvent(int, int, int, int, int) {}

void TGuiControl::DoKeyEvent(int, int, int) {}

void TGuiControl::DoClick() {
    if (OnClick) OnClick();
}

void TGuiControl::DoHide() {
    // The parent's focus passes to its first visible, enabled child, so keys do not go to
    // something the player cannot see (a control that gives up its focus while it still
    // shows may get it back when it comes first).
    if (!parent_ || parent_->focused_ != this) return;
    // With no visible, enabled sibling the focus stays on the hidden control, and TGuiBase drops
    // the keys because it is not showing.
    for (TGuiControl* sibling : parent_->children_)
        if (sibling->Visible && sibling->Enabled) {
            parent_->focused_ = sibling;
            return;
        }
}

void TGuiControl::DoShow() {}

}  // namespace rz
