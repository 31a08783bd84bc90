// The edit box: stock editing, key capture with the two key pools, Tab order and drawing.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeFonts.h"
#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "screens/KeyPools.h"
#include "shell/Form1.h"

namespace rz {
namespace {

constexpr int kBackspace = 8, kTab = 9, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39,
              kDelete = 46;

// A screen with a title first and edit boxes after it; glyphs 10 wide, lines 20 high.
struct EditScreen {
    FakeCanvas canvas;
    FakeFontList fonts;
    FakeWindow window;
    TGuiBase root{TGuiContext{&canvas, &fonts, nullptr, &window}};
    TGuiForm* panel = new TGuiForm(&root);
    TGuiLabel* title = new TGuiLabel(panel);
    KeyPool chars = TForm1::DefaultCharKeyPool();
    KeyPool specials = TForm1::DefaultSpecialKeyPool();

    EditScreen() {
        fonts.Add("f", 10, 20);
        panel->Width = 800;
        panel->Height = 600;
        title->Width = 300;
        title->Height = 40;
    }
    TGuiEdit* Box(const std::string& tag = "0", int top = 100) {
        auto* e = new TGuiEdit(panel);
        e->Tag = tag;
        e->Left = 100;
        e->Top = top;
        e->Font.Index = 0;
        e->CharKeyPool = &chars;
        e->SpecialKeyPool = &specials;
        return e;
    }
    void Click(TGuiControl* c, int dx = 5) {
        const IntRect r = c->GetScreenRect();
        root.MouseDown(0, r.Left + dx, r.Top + 5);
        root.MouseUp(0, r.Left + dx, r.Top + 5);
    }
    // Keys as the window sends them: 'k' key down, 'c' a character.
    void Type(const std::vector<std::pair<char, int>>& events) {
        for (const auto& [kind, code] : events) {
            if (kind == 'k') root.KeyDown(code);
            if (kind == 'u') root.KeyUp(code);
            if (kind == 'c') root.Char(code);
        }
    }
};

TEST(GuiEdit, StockEditing) {
    const struct {
        const char* what;
        const char* text;
        int maxLength;
        bool readOnly;
        std::vector<std::pair<char, int>> events;
        const char* clipboard;
        const char* after;
        int caret;
    } cases[] = {
        {"typing at the caret",
         "abc",
         0,
         false,
         {{'k', kLeft}, {'k', kLeft}, {'c', 'X'}},
         "",
         "aXbc",
         2},
        {"arrows stop at the ends",
         "ab",
         0,
         false,
         {{'k', kRight}, {'k', kHome}, {'k', kLeft}},
         "",
         "ab",
         0},
        {"backspace at the start", "ab", 0, false, {{'k', kHome}, {'k', kBackspace}}, "", "ab", 0},
        {"backspace and delete",
         "abcd",
         0,
         false,
         {{'k', kLeft}, {'k', kBackspace}, {'k', kDelete}},
         "",
         "ab",
         2},
        {"delete at the end", "ab", 0, false, {{'k', kDelete}}, "", "ab", 2},
        {"end", "abc", 0, false, {{'k', kHome}, {'k', kEnd}, {'c', '!'}}, "", "abc!", 4},
        {"control characters are not typed",
         "a",
         0,
         false,
         {{'c', 13}, {'c', 27}, {'c', 8}},
         "",
         "a",
         1},
        {"CP1251 letters are typed", "", 0, false, {{'c', 0xC0}, {'c', 0xFF}}, "", "\xC0\xFF", 2},
        {"full box refuses typing", "0123456789", 10, false, {{'c', 'x'}}, "", "0123456789", 10},
        {"full box still deletes",
         "0123456789",
         10,
         false,
         {{'k', kBackspace}, {'k', kHome}, {'k', kDelete}},
         "",
         "12345678",
         0},
        {"read-only box",
         "abc",
         0,
         true,
         {{'c', 'x'}, {'k', kBackspace}, {'k', kLeft}, {'k', kDelete}},
         "",
         "abc",
         2},
        {"paste trims and drops control characters",
         "[]",
         0,
         false,
         {{'k', kLeft}, {'k', 17}, {'k', 'V'}, {'u', 17}},
         " \t he\tl lo\r\n ",
         "[hel lo]",
         7},
        {"paste is cut to the longest text",
         "abcdefgh",
         10,
         false,
         {{'k', 17}, {'k', 'V'}, {'u', 17}},
         "1234",
         "abcdefgh12",
         10},
        {"V without Ctrl pastes nothing",
         "a",
         0,
         false,
         {{'k', 17}, {'u', 17}, {'k', 'V'}},
         "zz",
         "a",
         1},
        {"read-only box does not paste", "a", 0, true, {{'k', 17}, {'k', 'V'}}, "zz", "a", 1},
    };
    for (const auto& c : cases) {
        EditScreen s;
        TGuiEdit* e = s.Box();
        e->SetMaxLength(c.maxLength);
        e->SetText(c.text);
        e->ReadOnly = c.readOnly;
        e->SetFocus();
        s.window.clipboard = c.clipboard;
        s.Type(c.events);
        EXPECT_EQ(e->Text, c.after) << c.what;
        EXPECT_EQ(e->CaretPos, c.caret) << c.what;
    }
}

TEST(GuiEdit, TextMaxLengthAndScrolling) {
    EditScreen s;
    TGuiEdit* e = s.Box();  // 100 x 20
    e->SetText("abcdefghijkl");
    EXPECT_EQ(e->CaretPos, 12);
    // The caret's cell ends at 12 * 10 + 2 + 10; the text scrolls to bring it in.
    EXPECT_EQ(e->ScrollX, 34);
    e->SetFocus();
    s.Type({{'k', kHome}});
    EXPECT_EQ(e->ScrollX, 0);
    s.Type({{'k', kEnd}});
    EXPECT_EQ(e->ScrollX, 34);
    e->SetMaxLength(5);
    EXPECT_EQ(e->Text, "abcde");
    EXPECT_EQ(e->CaretPos, 5);
    e->SetMaxLength(0);
    e->SetText("xyz");
    EXPECT_EQ(e->ScrollX, 0) << "the caret left of the view scrolls the text back";

    // A click puts the caret into the cell under the pointer, after the text when none is.
    EditScreen t;
    TGuiEdit* f = t.Box();
    f->SetText("abcd");
    t.Click(f, 2 + 10 + 3);  // inside the second letter's cell
    EXPECT_EQ(f->CaretPos, 1);
    EXPECT_TRUE(f->IsFocused());
    t.Click(f, 90);
    EXPECT_EQ(f->CaretPos, 4);
}

TEST(GuiEdit, TabOrderAndFocusNext) {
    EditScreen s;
    TGuiEdit* a = s.Box("0", 100);
    TGuiEdit* b = s.Box("0", 140);
    TGuiEdit* c = s.Box("0", 180);
    EXPECT_EQ((std::vector<int>{a->TabOrder, b->TabOrder, c->TabOrder}),
              (std::vector<int>{0, 1, 2}));
    // Taking an order that another box has pushes that one (and any it then meets) up.
    c->SetTabOrder(0);
    EXPECT_EQ((std::vector<int>{a->TabOrder, b->TabOrder, c->TabOrder}),
              (std::vector<int>{1, 2, 0}));

    c->SetFocus();
    s.Type({{'c', kTab}});
    EXPECT_TRUE(a->IsFocused());
    s.Type({{'c', kTab}});
    EXPECT_TRUE(b->IsFocused());
    s.Type({{'c', kTab}});
    EXPECT_TRUE(c->IsFocused()) << "from the highest back to the lowest";
    c->ReadOnly = true;
    s.Type({{'c', kTab}});
    EXPECT_TRUE(c->IsFocused()) << "a read-only box keeps the focus on Tab";
}

// The layout may give any 32-bit order: the next one stops at the highest instead of
// overflowing, and boxes that then share it still take the focus in turn.
TEST(GuiEdit, TheHighestTabOrderHasNoNext) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EditScreen s;
    TGuiEdit* a = s.Box("0", 100);
    a->SetTabOrder(kMax);
    TGuiEdit* b = s.Box("0", 140);
    EXPECT_EQ(b->TabOrder, kMax) << "a new box after the highest order";
    TGuiEdit* c = s.Box("0", 180);
    c->SetTabOrder(kMax - 1);
    b->SetTabOrder(kMax - 1);  // pushes c up to the highest, which a and b can share
    EXPECT_EQ((std::vector<std::int32_t>{a->TabOrder, b->TabOrder, c->TabOrder}),
              (std::vector<std::int32_t>{kMax, kMax - 1, kMax}));
    c->SetTabOrder(kMax);
    EXPECT_EQ(a->TabOrder, kMax);
    b->SetFocus();
    s.Type({{'c', kTab}});
    EXPECT_TRUE(a->IsFocused() || c->IsFocused());
    s.Type({{'c', kTab}});
    EXPECT_TRUE(b->IsFocused()) << "from the highest back to the lowest";
}

TEST(GuiEdit, KeyCapture) {
    const struct {
        const char* what;
        int heldBefore;  // the box's key before the click
        std::vector<std::pair<char, int>> events;
        const char* shown;
        int cell;
        int outOfPools;  // a key expected out of its pool afterwards (0: none checked)
    } cases[] = {
        {"Space back and caught again", 32, {{'k', 32}, {'c', ' '}}, "Space", 32, 32},
        {"a letter's key down is ignored, its character caught",
         32,
         {{'k', 'A'}, {'c', 'a'}},
         "A",
         'A',
         'A'},
        {"minus is caught as its character", 32, {{'k', 189}, {'c', '-'}}, "-", 189, 0},
        {"a held key is ignored", 32, {{'k', kLeft}}, "", 32, 0},
        {"Esc and Return are in no pool",
         32,
         {{'k', 27}, {'c', 27}, {'k', 13}, {'c', 13}},
         "",
         32,
         0},
        {"the pause key is never taken", 32, {{'k', 'P'}, {'c', 'p'}}, "", 32, 0},
        {"Tab is a key like the others", 32, {{'k', kTab}, {'c', kTab}}, "Tab", 9, 9},
    };
    for (const auto& c : cases) {
        EditScreen s;
        TGuiEdit* e = s.Box("1");
        TGuiEdit* other = s.Box("1", 140);
        other->KeyCell() = kLeft;
        other->SetText(TGuiEdit::KeyName(kLeft));
        s.specials.reset(kLeft);
        e->KeyCell() = c.heldBefore;
        e->SetText(TGuiEdit::KeyName(c.heldBefore));
        TakeKeyFromPool(c.heldBefore, &s.chars, &s.specials);

        s.Click(e);
        EXPECT_EQ(e->Text, "") << c.what;
        EXPECT_TRUE(s.specials.test(32)) << c.what << ": the click hands the key back";
        s.Type(c.events);
        EXPECT_EQ(e->Text, c.shown) << c.what;
        EXPECT_EQ(e->KeyCell(), c.cell) << c.what;
        if (*c.shown) {
            EXPECT_FALSE(e->IsFocused())
                << c.what << ": a box that caught a key gives up its focus";
            EXPECT_TRUE(s.title->IsFocused()) << c.what;
        } else {
            EXPECT_TRUE(e->IsFocused()) << c.what << ": an empty box keeps waiting";
        }
        if (c.outOfPools > 0) {
            const bool special = IsSpecialKeyCode(c.outOfPools);
            EXPECT_FALSE((special ? s.specials : s.chars).test(c.outOfPools)) << c.what;
        }
        EXPECT_FALSE(s.specials.test(kLeft)) << c.what << ": the other box keeps its key";
    }
}

// What a character key binds must be the key that typed it in play too: its own scan code,
// shared with no other key the page offers, and the same pool after the page is entered again.
TEST(GuiEdit, EveryCharacterKeyBindsTheKeyThatTypesIt) {
    // Letters and digits are their own virtual-key codes; "*" and "+" are the numeric pad's,
    // which types them without Shift (Shift itself can be bound).
    const std::map<char, int> punctuation = {
        {'\'', 222}, {'*', 106}, {'+', 107}, {',', 188},  {'-', 189}, {'.', 190}, {'/', 191},
        {';', 186},  {'=', 187}, {'[', 219}, {'\\', 220}, {']', 221}, {'`', 192}};
    const KeyPool specials = TForm1::DefaultSpecialKeyPool();
    std::map<int, int> keyOfScan;
    for (int code = 0; code < 256; ++code)
        if (specials.test(static_cast<std::size_t>(code)))
            keyOfScan[TForm1::VirtualKeyToScanCode(code)] = code;
    const KeyPool chars = TForm1::DefaultCharKeyPool();
    for (int c = 0; c < 256; ++c) {
        if (!chars.test(static_cast<std::size_t>(c))) continue;
        const std::string typed(1, static_cast<char>(c));
        SCOPED_TRACE("the character " + typed);
        const auto it = punctuation.find(static_cast<char>(c));
        const int expected = it == punctuation.end() ? c : it->second;
        EditScreen s;
        TGuiEdit* e = s.Box("1");
        s.Click(e);
        s.Type({{'c', c}});
        EXPECT_EQ(e->Text, typed);
        EXPECT_EQ(e->KeyCell(), expected);
        EXPECT_EQ(TGuiEdit::KeyName(e->KeyCell()), typed) << "shown the same on the next visit";
        const int scan = TForm1::VirtualKeyToScanCode(e->KeyCell());
        EXPECT_NE(scan, 0) << "the key does nothing in play";
        const auto [owner, fresh] = keyOfScan.emplace(scan, c);
        EXPECT_TRUE(fresh) << "plays as the key of " << owner->second;
        // Handed back and taken again, it stays a character key.
        EXPECT_FALSE(s.chars.test(static_cast<std::size_t>(c)));
        ReturnKeyToPool(e->KeyCell(), &s.chars, &s.specials);
        EXPECT_TRUE(s.chars.test(static_cast<std::size_t>(c)));
        TakeKeyFromPool(e->KeyCell(), &s.chars, &s.specials);
        EXPECT_FALSE(s.chars.test(static_cast<std::size_t>(c)));
        EXPECT_EQ(s.specials, specials);
    }
}

TEST(GuiEdit, AnEmptiedKeyBoxTakesItsKeyBackWhenItLosesTheFocus) {
    EditScreen s;
    TGuiEdit* e = s.Box("1");
    e->KeyCell() = kRight;
    e->SetText("Right");
    s.specials.reset(kRight);
    s.Click(e);
    EXPECT_TRUE(s.specials.test(kRight));
    s.root.Draw();  // still focused: stays empty
    EXPECT_EQ(e->Text, "");
    s.Click(s.title);
    s.root.Draw();
    EXPECT_EQ(e->Text, "Right");
    EXPECT_FALSE(s.specials.test(kRight));

    // A character captured: shows the character, and the same when rebuilt later.
    s.Click(e);
    s.Type({{'c', '-'}});
    EXPECT_EQ(e->Text, "-");
    EXPECT_EQ(TGuiEdit::KeyName(e->KeyCell()), "-");
}

// The emptied box's key is free, so another box may take it before the emptied one is drawn
// again; the emptied box is then left without a key rather than sharing it.
TEST(GuiEdit, AnEmptiedKeyBoxWhoseKeyWasTakenIsLeftUnbound) {
    EditScreen s;
    TGuiEdit* e = s.Box("1");
    TGuiEdit* other = s.Box("1", 140);
    e->KeyCell() = kRight;
    e->SetText("Right");
    other->KeyCell() = kLeft;
    other->SetText("Left");
    s.specials.reset(kRight).reset(kLeft);
    s.Click(e);
    s.Click(other);
    s.Type({{'k', kRight}});
    ASSERT_EQ(other->Text, "Right");
    s.root.Draw();
    EXPECT_EQ(e->Text, "");
    EXPECT_EQ(e->KeyCell(), 0);
    EXPECT_FALSE(s.specials.test(kRight));
    EXPECT_TRUE(s.specials.test(kLeft));
    s.root.Draw();
    EXPECT_EQ(e->Text, "");
    EXPECT_FALSE(s.specials.test(kRight)) << "drawn again, it still takes nothing";
}

TEST(GuiEdit, OtherModesDoNothing) {
    for (const char* tag : {"2", "-1", "x"}) {
        EditScreen s;
        TGuiEdit* e = s.Box(tag);
        e->SetText("ab");
        s.Click(e, 3);
        s.Type({{'c', 'x'}, {'k', kBackspace}, {'k', 32}});
        EXPECT_EQ(e->Text, "ab") << tag;
        EXPECT_EQ(e->CaretPos, 2) << tag;
        EXPECT_TRUE(s.specials.test(32)) << tag;
        s.canvas.calls.clear();
        s.root.Draw();
        EXPECT_TRUE(s.canvas.calls.empty()) << tag;
        EXPECT_TRUE(s.fonts.texts.empty()) << tag;
    }
}

TEST(GuiEdit, KeyNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {9, "Tab"},       {16, "Shift"}, {17, "Ctrl"},   {32, "Space"},  {33, "PageUp"},
        {34, "PageDown"}, {35, "End"},   {36, "Home"},   {37, "Left"},   {38, "Up"},
        {39, "Right"},    {40, "Down"},  {45, "Insert"}, {46, "Delete"}, {'A', "A"},
        {'Z', "Z"},       {'0', "0"},    {106, "*"},     {192, "`"},     {221, "]"},
        {'P', "P"},       {27, ""},      {13, ""},       {'~', ""},      {256 + 'Q', ""},
        {0xC0, "`"},      {-1, ""},      {'a', ""},      {'*', ""},      {'`', ""},
        {']', ""},        {109, ""},     {222, "'"},     {189, "-"},     {220, "\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(TGuiEdit::KeyName(c.code), c.name) << c.code;
}

TEST(GuiEdit, StockDrawingTextCaretAndBlink) {
    EditScreen s;
    TGuiEdit* e = s.Box();  // at (100, 100), 100 x 20
    e->Height = 30;
    e->SetText("ab");
    e->TextAdjust = 1;
    e->BlinkTicks = 2;
    e->SetFocus();
    s.root.Draw();
    ASSERT_EQ(s.fonts.texts.size(), 1u);
    EXPECT_EQ(s.fonts.texts[0].text, "ab");
    EXPECT_EQ(s.fonts.texts[0].x, 102);
    EXPECT_EQ(s.fonts.texts[0].y, 100 + 5 + 1);
    EXPECT_EQ(s.fonts.texts[0].color, 0xFFC56A31u);
    // Fills: background, caret; outlines: inner (reversed background), border.
    std::vector<CanvasCall> fills;
    for (const CanvasCall& c : s.canvas.calls)
        if (c.kind == CanvasCall::Fill) fills.push_back(c);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].colors.c[0], 0x80D67563u);
    EXPECT_EQ(fills[1].quad.p[0].x, 100 + 22);  // after the second letter
    EXPECT_EQ(fills[1].quad.p[0].y, 100 + 2 + 1);
    EXPECT_EQ(fills[1].quad.p[2].x, 100 + 22 + 15);
    // Two ticks later the caret is in its off phase.
    s.root.Update();
    s.root.Update();
    s.canvas.calls.clear();
    s.root.Draw();
    int caretFills = 0;
    for (const CanvasCall& c : s.canvas.calls)
        if (c.kind == CanvasCall::Fill && c.colors.c[0] == 0x80D67563u) ++caretFills;
    EXPECT_EQ(caretFills, 0);
    // Disabled: the disabled font, no caret.
    e->Enabled = false;
    e->DisabledFont.Index = 0;
    s.fonts.texts.clear();
    s.root.Update();
    s.root.Update();
    s.root.Draw();
    EXPECT_EQ(s.fonts.texts.back().color, 0xFF5F6B70u);
}

TEST(GuiEdit, KeyCaptureDrawingCentresTheName) {
    EditScreen s;
    TGuiEdit* e = s.Box("1");  // 100 wide at x = 100
    e->KeyCell() = 32;
    e->SetText("Space");
    s.root.Draw();
    ASSERT_EQ(s.fonts.texts.size(), 1u);
    EXPECT_EQ(s.fonts.texts[0].x, 100 + (100 - 50) / 2);
    int wires = 0;
    for (const CanvasCall& c : s.canvas.calls) wires += c.kind == CanvasCall::Wire;
    EXPECT_EQ(wires, 0);
}

}  // namespace
}  // namespace rz
