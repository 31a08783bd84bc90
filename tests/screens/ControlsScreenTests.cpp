// The key-binding page on the game's layout: the boxes filled from the bindings, keys captured
// through the window, copied back on leaving, and the default button with the two key pools.

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "tests/screens/LayoutFormFixture.h"

namespace rz::testing {
namespace {

class Controls : public LayoutFormTest {
  protected:
    TGuiEdit& Box(int i) { return C<TGuiEdit>("spec" + std::to_string(i)); }
    bool Special(int code) const {
        return form->SpecialKeyPool.test(static_cast<std::size_t>(code));
    }
    bool Char(int code) const { return form->CharKeyPool.test(static_cast<std::size_t>(code)); }
    // A key as the window delivers it: down, its character if it types one, up.
    void Press(int key, const std::string& typed = "") {
        fake.window.Events.OnKeyDown(key);
        if (!typed.empty()) fake.window.Events.OnChar(typed);
        fake.window.Events.OnKeyUp(key);
    }
    void ExpectShown(const char* right, const char* left, const char* fire) {
        EXPECT_EQ(Box(1).Text, right);
        EXPECT_EQ(Box(2).Text, left);
        EXPECT_EQ(Box(3).Text, fire);
    }
    void Leave() {
        Release(27);
        ASSERT_TRUE(RunUntil(gsOptions));
        form->LeaveState(gsOptions);
    }
};

TEST_F(Controls, TheBoxesShowTheBindingsAndTheBoundKeysAreOutOfThePool) {
    Open(gsControlsOptions);
    EXPECT_EQ(C("scr_controls").Left, 200);
    EXPECT_EQ(C("scr_controls").Top, 120);
    ExpectShown("Right", "Left", "Space");
    EXPECT_EQ(Box(1).KeyCell(), 39);
    EXPECT_EQ(Box(2).KeyCell(), 37);
    EXPECT_EQ(Box(3).KeyCell(), 32);
    for (int code : {32, 37, 38, 39}) EXPECT_FALSE(Special(code)) << code;
    for (int code : {33, 40, 45}) EXPECT_TRUE(Special(code)) << code;
    // Each tick also reads the keyboard state.
    const int updates = fake.keyboard.updates;
    Tick();
    EXPECT_EQ(fake.keyboard.updates, updates + 1);
}

TEST_F(Controls, ACapturedKeyBecomesTheBindingWhenThePageIsLeft) {
    Open(gsControlsOptions);
    Click("spec3");
    EXPECT_EQ(Box(3).Text, "");
    EXPECT_TRUE(Special(32));
    Press(65, "a");  // the key down of A is no special key; its character is taken
    EXPECT_EQ(Box(3).Text, "A");
    EXPECT_EQ(Box(3).KeyCell(), 65);
    EXPECT_FALSE(Char('A'));
    Leave();
    EXPECT_EQ(form->G.Keys[0], 39);
    EXPECT_EQ(form->G.Keys[1], 37);
    EXPECT_EQ(form->G.Keys[2], 65);
    EXPECT_EQ(form->G.Keys[3], 38);
    EXPECT_FALSE(C("scr_controls").Visible);

    // The minus key binds its own key, not Insert, and shows as itself the next time.
    Open(gsControlsOptions);
    ExpectShown("Right", "Left", "A");
    Click("spec1");
    Press(189, "-");
    EXPECT_EQ(Box(1).Text, "-");
    Leave();
    EXPECT_EQ(form->G.Keys[0], 189);
    EXPECT_TRUE(Special(45));
    EXPECT_FALSE(Char('-'));
    Open(gsControlsOptions);
    ExpectShown("-", "Left", "A");
}

TEST_F(Controls, LeavingWithABoxEmptiedKeepsItsOldKeyAndTakesTheFocusOff) {
    Open(gsControlsOptions);
    Click("spec3");
    ASSERT_TRUE(Box(3).IsFocused());
    ASSERT_EQ(Box(3).Text, "");
    Press(27);  // Esc is no key to bind: the box stays empty and the page is left
    Tick();
    EXPECT_EQ(Box(3).Text, "");
    ASSERT_TRUE(RunUntil(gsOptions));
    EXPECT_FALSE(Box(3).IsFocused());
    EXPECT_TRUE(Box(3).Visible);
    EXPECT_EQ(form->G.Keys[2], 32);
    // The box holds Space again, so no other box can take it on the next visit.
    EXPECT_EQ(Box(3).Text, "Space");
    EXPECT_FALSE(Special(32));
    form->LeaveState(gsOptions);
    Open(gsControlsOptions);
    ExpectShown("Right", "Left", "Space");
    Click("spec1");
    Press(32, " ");
    EXPECT_EQ(Box(1).Text, "");
    Tick();
    Leave();
    const int keys[] = {39, 37, 32};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form->G.Keys[static_cast<std::size_t>(i)], keys[i]);
}

// The player empties one box, then clicks another and presses the first box's old key before
// the next frame: the second box has it, and the first is left without a key rather than
// holding the same one.
TEST_F(Controls, AKeyTakenFromAnEmptiedBoxLeavesThatBoxUnbound) {
    Open(gsControlsOptions);
    Click("spec1");
    Click("spec2");
    Press(39);  // Right
    EXPECT_EQ(Box(2).Text, "Right");
    Tick();
    EXPECT_EQ(Box(1).Text, "");
    EXPECT_FALSE(Special(39));
    EXPECT_TRUE(Special(37)) << "spec2's old key is free again";
    Leave();
    EXPECT_EQ(form->G.Keys[0], 0);
    EXPECT_EQ(form->G.Keys[1], 39);
    Open(gsControlsOptions);
    ExpectShown("", "Right", "Space");
    Click("spec1");
    Press(37);
    EXPECT_EQ(Box(1).Text, "Left");
    Leave();
    EXPECT_EQ(form->G.Keys[0], 37);
}

// A Config.cfg may bind a key of neither pool: a function key shows as an empty box, the
// pause key by its letter. No other box can take it, and the page keeps it whether the box is
// only shown or clicked and left without a new key.
TEST_F(Controls, ABindingOfNeitherPoolIsKeptByThePage) {
    const struct {
        const char* what;
        int code;
        const char* shown;
    } kCases[] = {{"F1", 112, ""}, {"F12", 123, ""}, {"the pause key", 80, "P"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // As start-up leaves the pools after reading such a binding: Right is free.
        form->G.Keys[0] = c.code;
        form->SpecialKeyPool.set(39);
        Open(gsControlsOptions);
        ExpectShown(c.shown, "Left", "Space");
        Tick();
        Leave();
        EXPECT_EQ(form->G.Keys[0], c.code) << "shown and left";
        Open(gsControlsOptions);
        Click("spec1");
        Tick();
        Leave();
        EXPECT_EQ(form->G.Keys[0], c.code) << "clicked and left";
        EXPECT_EQ(Box(1).Text, c.shown);
        EXPECT_TRUE(Special(39));
        form->G.Keys[0] = 39;
        form->SpecialKeyPool.reset(39);
    }
}

TEST_F(Controls, TheDefaultsComeBackAndTheCapturedKeysReturnToTheirOwnPools) {
    Open(gsControlsOptions);
    Click("spec1");
    Press(45);  // Insert
    Click("spec2");
    Press(81, "q");
    ExpectShown("Insert", "Q", "Space");
    ASSERT_FALSE(Special(45));
    ASSERT_FALSE(Char('Q'));
    const int clicks = Clicks();
    Click("b_controls_default");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(form->G.ScreenChoice[1]);
    ExpectShown("Right", "Left", "Space");
    const int keys[] = {39, 37, 32, 38};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->G.Keys[static_cast<std::size_t>(i)], keys[i]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Box(i + 1).KeyCell(), keys[i]);
    // Insert is no character key: it goes back to the special pool, and the minus key was
    // never taken.
    EXPECT_TRUE(Special(45));
    EXPECT_TRUE(Char('-'));
    EXPECT_TRUE(Char('Q'));
    for (int code : {32, 37, 38, 39}) EXPECT_FALSE(Special(code)) << code;
    Click("spec1");
    Press(45);
    EXPECT_EQ(Box(1).Text, "Insert");
    EXPECT_EQ(Box(1).KeyCell(), 45);
    Click("spec2");
    Press(189, "-");
    EXPECT_EQ(Box(2).Text, "-");
    EXPECT_EQ(Box(2).KeyCell(), 189);
}

}  // namespace
}  // namespace rz::testing
