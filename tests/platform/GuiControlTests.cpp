// The GUI control tree and the root's routing of mouse and key events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"

namespace rz {
namespace {

// A control that records the events it receives.
class Probe : public TGuiControl {
  public:
    using TGuiControl::TGuiControl;
    int ClassIndex() const override { return kClassPaint; }
    // Entries read "m<type>@<x>,<y>": the tests below expect type 2 for a move, 0 for a press and
    // 1 for a release. The point is in root coordinates, not relative to the control.
    void DoMouseEvent(int x, int y, int type, int, int) override {
        log.push_back("m" + std::to_string(type) + "@" + std::to_string(x) + "," +
                      std::to_string(y));
    }
    // Entries read "k<type>:<key>", with type 0 for key down, 1 for key up and 2 for a character.
    void DoKeyEvent(int key, int type, int) override {
        log.push_back("k" + std::to_string(type) + ":" + std::to_string(key));
    }
    std::vector<std::string> log;
};

// Left and top count from the owner's corner: a control at 10,10 in a form at 100,100 shows at
// 110,110. The order of calls matters, since an owner's first child starts out at the front and
// focused.
template <class T>
T* Make(TGuiControl* owner, const char* name, int l, int t, int w, int h) {
    auto* c = new T(owner);
    c->Name = name;
    c->Left = l;
    c->Top = t;
    c->Width = w;
    c->Height = h;
    return c;
}

// Both screens cover 100,100 to 300,300, and a1 and b1 cover the same 110,110 to 160,130, so one
// click point serves to tell which screen is in front.
struct Tree {
    // Must stay the first member: the initializers below run in declaration order and hang their
    // controls on it.
    TGuiBase root{TGuiContext{}};
    TGuiForm* a = Make<TGuiForm>(&root, "scr_a", 100, 100, 200, 200);
    TGuiForm* b = Make<TGuiForm>(&root, "scr_b", 100, 100, 200, 200);
    Probe* a1 = Make<Probe>(a, "a1", 10, 10, 50, 20);
    Probe* a2 = Make<Probe>(a, "a2", 10, 40, 50, 20);
    Probe* b1 = Make<Probe>(b, "b1", 10, 10, 50, 20);
    int clicks = 0;
    Tree() {
        // a1 adds 1 and b1 adds 100, so the sum names the receiver: 1 is a1, 100 is b1, and 101
        // would mean that both were clicked.
        a1->OnClick = [this] { ++clicks; };
        b1->OnClick = [this] { clicks += 100; };
    }
    void Click(int x, int y) {
        root.MouseDown(0, x, y);
        root.MouseUp(0, x, y);
    }
};

TEST(GuiControl, TreeOrderFocusAndFind) {
    Tree t;
    // Index 0 is the front, so scr_a, made first, covers scr_b.
    EXPECT_EQ(t.root.Children(), (std::vector<TGuiControl*>{t.a, t.b}));
    EXPECT_TRUE(t.a->IsFocused());  // the first child of each control is its focused child
    EXPECT_TRUE(t.a1->IsFocused());
    // b1 is scr_b's focused child, but scr_b is not the root's; focus needs the whole chain up to
    // the root.
    EXPECT_FALSE(t.b1->IsFocused());
    // Names match whatever their case.
    EXPECT_EQ(t.root.FindControl("B1"), t.b1);
    EXPECT_EQ(t.root.FindControl("scr_B"), t.b);
    EXPECT_EQ(t.root.FindControl("nothing"), nullptr);
    EXPECT_EQ(t.b1->Root(), &t.root);

    // Depth-first in child order: a1's namesake inside scr_a is found before scr_b.
    t.b1->Name = "a2";
    EXPECT_EQ(t.root.FindControl("a2"), t.a2);
    // Moves scr_b to index 0, so the search now enters it before scr_a and meets b1 first.
    t.b->BringToFront();
    EXPECT_EQ(t.root.FindControl("a2"), t.b1);
    t.b->SendToBack();
    EXPECT_EQ(t.root.Children(), (std::vector<TGuiControl*>{t.a, t.b}));

    // Setting the focus works upwards too: scr_b becomes the root's focused child, which takes the
    // focus from a1 in the other screen.
    t.b1->SetFocus();
    EXPECT_TRUE(t.b1->IsFocused());
    EXPECT_TRUE(t.b->IsFocused());
    EXPECT_FALSE(t.a1->IsFocused());
}

TEST(GuiControl, RectsAndShowing) {
    Tree t;
    const IntRect r = t.a1->GetScreenRect();
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{110, 110, 160, 130}));
    t.a2->Left = 180;  // sticks out of its panel on the right
    // Unclipped, a2 would span 100 + 180 = 280 to 330; scr_a ends at 300 and cuts it there.
    const IntRect v = t.a2->GetVisibleRect();
    EXPECT_EQ((std::vector<int>{v.Left, v.Top, v.Right, v.Bottom}),
              (std::vector<int>{280, 140, 300, 160}));
    EXPECT_TRUE(t.a1->Showing());
    // Only the parent's flag changes. Showing() takes the parents into account, while a1's own
    // Visible stays true.
    t.a->Visible = false;
    EXPECT_FALSE(t.a1->Showing());
    EXPECT_TRUE(t.a1->Visible);
}

TEST(GuiControl, ClicksReachOnlyShowingEnabledControls) {
    // The point 120,115 lies in both a1 and b1. A disabled or hidden a1 gives 0 and not 100,
    // because scr_a still covers scr_b and the click does not fall through. In the clipped case a1
    // spans 290 to 340, but 305 is past scr_a's edge at 300.
    const struct {
        const char* what;
        void (*setup)(Tree&);
        int x, y;
        int clicks;
    } cases[] = {
        {"front screen's button", [](Tree&) {}, 120, 115, 1},
        {"other screen brought to the front", [](Tree& t) { t.b->BringToFront(); }, 120, 115, 100},
        {"front screen hidden", [](Tree& t) { t.a->Visible = false; }, 120, 115, 100},
        {"button disabled", [](Tree& t) { t.a1->Enabled = false; }, 120, 115, 0},
        {"button hidden", [](Tree& t) { t.a1->Visible = false; }, 120, 115, 0},
        {"both screens hidden", [](Tree& t) { t.a->Visible = t.b->Visible = false; }, 120, 115, 0},
        {"outside the button", [](Tree&) {}, 180, 115, 0},
        {"clipped part of the button", [](Tree& t) { t.a1->Left = 190; }, 305, 115, 0},
    };
    for (const auto& c : cases) {
        // A new tree for each case, since the setups change flags, order and positions.
        Tree t;
        c.setup(t);
        t.Click(c.x, c.y);
        EXPECT_EQ(t.clicks, c.clicks) << c.what;
    }
}

TEST(GuiControl, DownAndUpMustBothBeInsideTheControl) {
    Tree t;
    t.root.MouseDown(1, 120, 115);  // the right button clicks nothing
    t.root.MouseUp(1, 120, 115);
    EXPECT_EQ(t.clicks, 0);
    t.root.MouseDown(0, 120, 115);
    t.root.MouseUp(0, 120, 145);  // released over a2
    EXPECT_EQ(t.clicks, 0);
    // The reverse way: a1 gets the release but never had the press.
    t.root.MouseDown(0, 120, 145);
    t.root.MouseUp(0, 120, 115);
    EXPECT_EQ(t.clicks, 0);
    // Hidden between down and up: no click.
    t.root.MouseDown(0, 120, 115);
    // With scr_a hidden, b1 lies under the release; it was not pressed, so it must not add its 100
    // either.
    t.a->Visible = false;
    t.root.MouseUp(0, 120, 115);
    EXPECT_EQ(t.clicks, 0);
}

TEST(GuiControl, MouseGoesUnderThePointerAndKeysToTheFocus) {
    Tree t;
    t.root.MouseMove(125, 145);
    EXPECT_EQ(t.root.Hovered(), t.a2);
    t.root.MouseDown(0, 125, 145);  // focuses a2
    t.root.MouseUp(0, 125, 145);
    t.root.KeyDown(65);
    t.root.Char(97);
    t.root.KeyUp(65);
    EXPECT_EQ(t.a2->log, (std::vector<std::string>{"m2@125,145", "m0@125,145", "m1@125,145",
                                                   "k0:65", "k2:97", "k1:65"}));
    EXPECT_TRUE(t.a1->log.empty());
    // A screen brought up under a still pointer is under it from the next tick.
    t.b->BringToFront();
    t.root.Update();
    // The pointer rests at 125,145, below b1's bottom edge at 130, so the form itself is hit.
    EXPECT_EQ(t.root.Hovered(), t.b);
    // Keys never reach a focused control that does not show.
    t.a->Visible = false;
    t.root.KeyDown(66);
    EXPECT_EQ(t.a2->log.size(), 6u);
    // A disabled control under the pointer takes no focus.
    t.b1->Enabled = false;
    t.root.MouseDown(0, 120, 115);
    EXPECT_FALSE(t.b1->IsFocused());
}

TEST(GuiControl, CheckBoxesRadioButtonsAndListBoxesReactToClicks) {
    TGuiBase root{TGuiContext{}};
    auto* panel = Make<TGuiForm>(&root, "p", 0, 0, 400, 400);
    auto* check = Make<TGuiCheckBox>(panel, "c", 0, 0, 50, 20);
    auto* r1 = Make<TGuiRadioButton>(panel, "r1", 0, 30, 50, 20);
    auto* r2 = Make<TGuiRadioButton>(panel, "r2", 0, 60, 50, 20);
    auto* list = Make<TGuiListBox>(panel, "l", 100, 0, 100, 100);
    // Rows are 20 high from the list's top: y 25 falls in row 25 / 20 = 1, and y 85 in row 4,
    // which has no item and leaves the selection alone.
    list->ItemHeight = 20;
    list->Items = {"one", "two"};
    auto click = [&](int x, int y) {
        root.MouseDown(0, x, y);
        root.MouseUp(0, x, y);
    };
    click(5, 5);
    EXPECT_TRUE(check->Checked);
    click(5, 5);
    EXPECT_FALSE(check->Checked);
    // Choosing r2 clears r1, as both sit on the same panel.
    click(5, 35);
    click(5, 65);
    EXPECT_FALSE(r1->Checked);
    EXPECT_TRUE(r2->Checked);
    // Unlike the check box, a chosen radio button stays chosen when clicked again.
    click(5, 65);
    EXPECT_TRUE(r2->Checked);
    click(150, 25);
    EXPECT_EQ(list->ItemIndex, 1);
    click(150, 85);  // below the last item
    EXPECT_EQ(list->ItemIndex, 1);
}

TEST(GuiControl, HidingPassesTheFocusOn) {
    Tree t;
    t.a2->SetFocus();
    // The focus goes to a1, the remaining visible and enabled child of scr_a.
    t.a2->SetVisible(false);
    EXPECT_TRUE(t.a1->IsFocused());
    // Leaves a2 without a sibling that could take over.
    t.a1->Enabled = false;
    t.a2->SetVisible(true);
    t.a2->SetFocus();
    t.a2->SetVisible(false);  // no other visible, enabled child: the focus stays
    // FocusedLeaf() follows the focused children down from scr_a and ends at a2, even though a2 is
    // hidden.
    EXPECT_EQ(t.a->FocusedLeaf(), t.a2);
}

}  // namespace
}  // namespace rz
