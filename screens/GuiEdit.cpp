/*
 * Runs a one-line edit box that, depending on Mode(), either edits text or captures a key for
 * binding. Key and mouse events change Text and CaretPos, and CaretCell turns a caret position
 * into the pixels that hit-testing, scrolling and drawing share. ScrollX moves when the caret's
 * cell leaves the box. In capture mode a bound key is cleared from its pool, and a click hands it
 * back while KeyCell still remembers it. Drawing is not passive there, since DrawCapture may
 * reclaim that key through RestoreKey.
 */
#include "screens/GuiEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Window.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiDrawing.h"
#include "screens/KeyPools.h"
#include "shell/KeyCodes.h"

namespace rz {
namespace {

constexpr int kLeftButton = 0;
constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37,
              kKeyRight = 39, kKeyDelete = 46, kKeyV = 86;

int Round(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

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
        // After the highest order there is no next: the new box shares it.
        TabOrder = highest < std::numeric_limits<std::int32_t>::max() ? highest + 1 : highest;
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
    // SetText and SetMaxLength both cut the text, so the layout may set Text and MaxLength in
    // either order.
    if (n == "Text")
        SetText(std::string(Text));
    else if (n == "MaxLength")
        SetMaxLength(MaxLength);
    else if (n == "TabOrder")
        SetTabOrder(TabOrder);
}

// An empty Tag means 0, while a Tag that does not parse as a number gives -1, which matches
// neither mode and so makes the box ignore keys, clicks and drawing.
int TGuiEdit::Mode() const {
    if (Tag.empty()) return 0;
    std::int32_t mode = -1;
    return ParseLayoutInt(Tag, mode) ? mode : -1;
}

// --- text and caret ---

TGuiEdit::Cell TGuiEdit::CaretCell(int pos) {
    const TGuiText text(*this, Font);
    if (!text.Exists()) return {};
    const int length = static_cast<int>(Text.size());
    pos = std::clamp(pos, 0, length);
    Cell c;
    c.Left = Round(text.Width(std::string_view(Text).substr(0, pos))) + 2;
    // The cell ends where its character does, without the spacing that follows it. Past the last
    // character there is nothing to measure, so the cell is half the box height wide: 10 pixels in
    // a box 20 high.
    c.Right =
        pos < length
            ? Round(text.Width(std::string_view(Text).substr(0, pos + 1)) - text.Spacing()) + 2
            : c.Left + Height / 2;
    c.Top = 2;
    c.Bottom = Height - 2;
    return c;
}

bool TGuiEdit::CaretOutOfView() {
    const Cell c = CaretCell(CaretPos);
    return c.Left - ScrollX < 0 || c.Right - ScrollX > Width;
}

// Keeps ScrollX between 0 and the point where the end-of-text cell still shows with 2 pixels to
// spare. With Width 100, Height 20 and text 150 wide the limit is 150 + 10 + 4 - 100 = 64, which
// is also what ScrollToRight computes for a caret at the end: 162 - 100 + 2.
void TGuiEdit::ClampScroll() {
    const TGuiText text(*this, Font);
    const int widest = std::max(0, Round(text.Width(Text)) + Height / 2 + 4 - Width);
    ScrollX = std::clamp(ScrollX, 0, widest);
}

void TGuiEdit::ScrollToRight() {
    ScrollX = CaretCell(CaretPos).Right - Width + 2;
    ClampScroll();
}

void TGuiEdit::ScrollToLeft() {
    ScrollX = CaretCell(CaretPos).Left - 2;
    ClampScroll();
}

void TGuiEdit::SetText(const std::string& text) {
    Text = text;
    if (MaxLength > 0 && static_cast<std::int32_t>(Text.size()) > MaxLength) Text.resize(MaxLength);
    CaretPos = static_cast<std::int32_t>(Text.size());
    if (CaretOutOfView()) ScrollToRight();
}

void TGuiEdit::SetMaxLength(std::int32_t n) {
    MaxLength = n;
    if (n > 0 && static_cast<std::int32_t>(Text.size()) > n) {
        Text.resize(n);
        CaretPos = std::min(CaretPos, n);
    }
}

// Makes room by pushing: a sibling already at n moves to n + 1, which may push the next, until a
// gap ends it. With A at 0, B at 1 and C at 2, setting C to 0 moves A to 1 and then B to 2.
void TGuiEdit::SetTabOrder(std::int32_t n) {
    TabOrder = n;
    // The highest order has no next to push a box to: boxes may share it.
    if (!Parent() || n == std::numeric_limits<std::int32_t>::max()) return;
    const auto& siblings = Parent()->Children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (auto* edit = dynamic_cast<TGuiEdit*>(*it); edit && edit != this && edit->TabOrder == n)
            edit->SetTabOrder(n + 1);
}

// Picks the smallest order above this one, or wraps to the lowest of all: with orders 0, 1 and 5,
// box 1 leads to 5 and box 5 to 0. A lone box finds itself as the lowest.
void TGuiEdit::FocusNext() {
    if (!Parent()) return;
    TGuiEdit* next = nullptr;
    TGuiEdit* lowest = nullptr;
    for (TGuiControl* sibling : Parent()->Children()) {
        auto* edit = dynamic_cast<TGuiEdit*>(sibling);
        if (!edit) continue;
        if (edit != this && edit->TabOrder > TabOrder && (!next || edit->TabOrder < next->TabOrder))
            next = edit;
        if (!lowest || edit->TabOrder < lowest->TabOrder) lowest = edit;
    }
    if (!next) next = lowest;
    if (next) next->SetFocus();
}

// Does not look at MaxLength: StockChar checks for room beforehand and Paste cuts afterwards. The
// clamp is needed because Text and CaretPos are public and may be changed separately, and
// std::string::insert throws for a position past the end.
void TGuiEdit::Insert(const std::string& text) {
    CaretPos = std::clamp(CaretPos, 0, static_cast<std::int32_t>(Text.size()));
    Text.insert(static_cast<std::size_t>(CaretPos), text);
    CaretPos += static_cast<std::int32_t>(text.size());
}

void TGuiEdit::Paste() {
    const TGuiBase* root = Root();
    IWindow* window = root ? root->Context().Window : nullptr;
    if (!window) return;
    std::string clip = window->ClipboardText();
    // The unsigned cast matters: CP1251 letters lie above 127 and would be negative as signed
    // chars, so they would pass for control codes.
    auto control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!clip.empty() && control(clip.front())) clip.erase(clip.begin());
    while (!clip.empty() && control(clip.back())) clip.pop_back();
    std::erase_if(clip, [](char c) { return static_cast<unsigned char>(c) < 32; });
    Insert(clip);
    // The cut falls on the end of the whole text, not on the pasted part: with MaxLength 5,
    // pasting XY after the a of abcd gives aXYbcd, then aXYbc with the caret at 3.
    if (MaxLength > 0 && static_cast<std::int32_t>(Text.size()) > MaxLength) {
        Text.resize(MaxLength);
        CaretPos = std::min(CaretPos, MaxLength);
    }
    if (CaretOutOfView()) ScrollToRight();
}

// --- events ---

void TGuiEdit::DoUpdate() {
    BlinkCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(BlinkCounter) + 1u);
}

void TGuiEdit::DoKeyEvent(int key, int type, int shift) {
    const int mode = Mode();
    if (type == kKeyDown) {
        // Key-down goes through even when ReadOnly, since the caret may still move; StockKey
        // itself guards the cases that change Text.
        if (mode == 0) StockKey(key, shift);
        if (mode == 1) CaptureKey(key);
    } else if (type == kKeyChar && !ReadOnly) {
        if (mode == 0) StockChar(key);
        if (mode == 1) CaptureChar(key);
    }
}

void TGuiEdit::StockKey(int key, int shift) {
    const int length = static_cast<int>(Text.size());
    CaretPos = std::clamp(CaretPos, 0, length);
    switch (key) {
        case kKeyRight:
            if (CaretPos < length) ++CaretPos;
            if (CaretOutOfView()) ScrollToRight();
            break;
        case kKeyLeft:
            if (CaretPos > 0) --CaretPos;
            if (CaretOutOfView()) ScrollToLeft();
            break;
        case kKeyBackspace:
            if (ReadOnly) break;
            if (CaretPos > 0) {
                Text.erase(static_cast<std::size_t>(CaretPos - 1), 1);
                --CaretPos;
            }
            if (CaretOutOfView()) ScrollToRight();
            break;
        case kKeyDelete:
            if (!ReadOnly && CaretPos < length) Text.erase(static_cast<std::size_t>(CaretPos), 1);
            break;
        case kKeyHome:
            CaretPos = 0;
            if (CaretOutOfView()) ScrollToLeft();
            break;
        case kKeyEnd:
            CaretPos = length;
            if (CaretOutOfView()) ScrollToRight();
            break;
        case kKeyV:
            if ((shift & kShiftCtrl) && !ReadOnly) Paste();
            break;
        default:
            break;
    }
}

// Codes below 32 insert nothing, so Tab only moves the focus, and the control character that
// Ctrl+V produces does not end up in the text beside the pasted clip.
void TGuiEdit::StockChar(int code) {
    if (code >= 32 && code <= 255) {
        if (MaxLength <= 0 || static_cast<std::int32_t>(Text.size()) < MaxLength) {
            Insert(std::string(1, static_cast<char>(code)));
            if (CaretOutOfView()) ScrollToRight();
        }
    }
    if (code == kKeyTab) FocusNext();
}

void TGuiEdit::CaptureKey(int key) {
    // The range test must come first because std::bitset::test throws for an index past the end. A
    // key that is not in the pool is ignored, and the box keeps its text and key as they were.
    if (key < 0 || key > 255 || !SpecialKeyPool ||
        !SpecialKeyPool->test(static_cast<std::size_t>(key)))
        return;
    Insert(KeyName(key));
    KeyCell() = key;
    SpecialKeyPool->reset(static_cast<std::size_t>(key));
    GiveUpFocus();
}

void TGuiEdit::CaptureChar(int code) {
    const int c = UpperKeyChar(code);
    if (!CharKeyPool || !CharKeyPool->test(static_cast<std::size_t>(c))) return;
    Insert(std::string(1, static_cast<char>(c)));
    CharKeyPool->reset(static_cast<std::size_t>(c));
    // Bound as the key that types it, which is what play reads.
    KeyCell() = CharKeyCode(c);
    GiveUpFocus();
}

void TGuiEdit::GiveUpFocus() {
    DoHide();
    DoShow();
}

void TGuiEdit::DoMouseEvent(int x, int y, int type, int button, int) {
    if (type != kMouseDown || button != kLeftButton || !Enabled) return;
    const int mode = Mode();
    if (mode == 1) {
        // KeyCell keeps its code after the key returns to the pool, so RestoreKey can take it back
        // if the user leaves without choosing another.
        ReturnKeyToPool(KeyCell(), CharKeyPool, SpecialKeyPool, KeyPoolOrder::SpecialFirst);
        SetText({});
        return;
    }
    if (mode != 0) return;
    const IntRect r = GetScreenRect();
    const int px = x - r.Left, py = y - r.Top;
    const int length = static_cast<int>(Text.size());
    CaretPos = length;
    for (int i = 0; i <= length; ++i) {
        const Cell c = CaretCell(i);
        if (px >= c.Left - ScrollX && px < c.Right - ScrollX && py >= c.Top && py < c.Bottom) {
            CaretPos = i;
            break;
        }
    }
    if (CaretOutOfView()) {
        if (CaretCell(CaretPos).Left - ScrollX < 0)
            ScrollToLeft();
        else
            ScrollToRight();
    }
}

// --- drawing ---

bool TGuiEdit::BlinkOn() const {
    // With BlinkTicks 8, counts 0 to 7 show the block and 8 to 15 hide it. 0 means a steady caret,
    // and testing it first avoids a division by zero.
    return BlinkTicks == 0 || (BlinkCounter / BlinkTicks) % 2 == 0;
}

void TGuiEdit::DoDraw() {
    const int mode = Mode();
    if (mode == 0) DrawStock();
    if (mode == 1) DrawCapture();
}

void TGuiEdit::DrawStock() {
    const IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    const TGuiText text(*this, Enabled ? Font : DisabledFont);
    if (text.Exists()) {
        ICanvas* canvas = Root() ? Root()->Context().Canvas : nullptr;
        {
            // The inner braces end the clip before the caret is drawn, which is why the caret is
            // cut to the box by Intersect instead.
            TGuiClip clip(canvas, Inset(r, 2));
            const int h = Text.empty() ? 0 : Round(text.Height(Text));
            const int middle = Text.empty() ? 0 : (r.Bottom - r.Top - h) / 2;
            text.Out(Text, float(r.Left + 2 - ScrollX), float(r.Top + middle + TextAdjust));
        }
        if (IsFocused() && Enabled && BlinkOn()) {
            const Cell c = CaretCell(CaretPos);
            const IntRect caret =
                Intersect(r, IntRect{r.Left + c.Left - ScrollX, r.Top + c.Top + TextAdjust,
                                     r.Left + c.Right - ScrollX, r.Top + c.Bottom + TextAdjust});
            if (!c.Empty()) DrawFill(*this, caret, Selector);
        }
    }
    DrawOutline(*this, Inset(r, 1), Bkgrnd, true);
    DrawOutline(*this, r, Border);
}

void TGuiEdit::DrawCapture() {
    IntRect r = GetScreenRect();
    DrawFill(*this, r, Bkgrnd);
    // Must run before the text is measured, so that a restored key name is centred and drawn in
    // this same pass.
    RestoreKey();
    const TGuiText text(*this, Font);
    if (!text.Exists()) return;
    ICanvas* canvas = Root() ? Root()->Context().Canvas : nullptr;
    {
        TGuiClip clip(canvas, Inset(r, 2));
        const int h = Text.empty() ? 0 : Round(text.Height(Text));
        const int middle = Text.empty() ? 0 : (r.Bottom - r.Top - h) / 2;
        // Dropping the spacing after the last character centres the visible glyphs: a name 40 wide
        // in a box 100 wide starts 30 in.
        const float width = text.Width(Text) - (Text.empty() ? 0 : text.Spacing());
        text.Out(Text, float(r.Left - ScrollX) + (float(r.Right - r.Left) - width) / 2,
                 float(r.Top + middle + TextAdjust));
    }
    if (IsFocused() && Enabled && BlinkOn()) {
        // The block here covers the box less 4 pixels at each side, not the caret's cell; the cell
        // only decides whether to fill.
        r.Left += 4;
        r.Right -= 4;
        const Cell c = CaretCell(CaretPos);
        const IntRect caret =
            Intersect(r, IntRect{r.Left + c.Left - ScrollX, r.Top + c.Top + TextAdjust,
                                 r.Left + c.Right - ScrollX, r.Top + c.Bottom + TextAdjust});
        if (!c.Empty() && caret.Right > caret.Left && caret.Bottom > caret.Top)
            DrawFill(*this, r, Selector);
    }
}

void TGuiEdit::RestoreKey() {
    // DrawCapture calls this on every pass. Once the name is back in Text this test returns early,
    // so the key is taken from its pool once.
    if (Mode() != 1 || IsFocused() || !Text.empty()) return;
    if (!KeyIsFree(KeyCell(), CharKeyPool, SpecialKeyPool)) {
        KeyCell() = 0;
        return;
    }
    SetText(KeyName(KeyCell()));
    TakeKeyFromPool(KeyCell(), CharKeyPool, SpecialKeyPool);
}

std::string TGuiEdit::KeyName(std::int32_t code) {
    switch (code) {
        case 9:
            return "Tab";
        case 16:
            return "Shift";
        case 17:
            return "Ctrl";
        case 32:
            return "Space";
        case 33:
            return "PageUp";
        case 34:
            return "PageDown";
        case 35:
            return "End";
        case 36:
            return "Home";
        case 37:
            return "Left";
        case 38:
            return "Up";
        case 39:
            return "Right";
        case 40:
            return "Down";
        case 45:
            return "Insert";
        case 46:
            return "Delete";
        default:
            break;
    }
    const int c = KeyCodeChar(code);
    return c != 0 ? std::string(1, static_cast<char>(c)) : std::string();
}

}  // namespace rz
