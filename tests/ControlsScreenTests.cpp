// The key-binding page on the game's layout: the boxes filled from the bindings, copied back on
// leaving, and the default button with the two key pools.

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "tests/LayoutFormFixture.h"

namespace rz::testing {
namespace {

class Controls : public LayoutFormTest {
  protected:
    TGuiEdit& Box(int i) { return C<TGuiEdit>("spec" + std::to_string(i)); }
    bool Special(int code) const {
        return form->SpecialKeyPool.test(static_cast<std::size_t>(code));
    }
    bool Char(int code) const { return form->CharKeyPool.test(static_cast<std::size_t>(code)); }
    // What a click on the box and a key then do to the box and the pools.
    void Capture(int box, int code, bool special) {
        TGuiEdit& b = Box(box);
        std::size_t old = static_cast<std::size_t>(b.KeyCell());
        form->SpecialKeyPool.set(old);
        b.KeyCell() = code;
        b.SetText(TGuiEdit::KeyName(code));
        (special ? form->SpecialKeyPool : form->CharKeyPool).reset(static_cast<std::size_t>(code));
    }
};

TEST_F(Controls, TheBoxesShowTheBindingsAndTheBoundKeysAreOutOfThePool) {
    Open(gsControlsOptions);
    EXPECT_EQ(C("scr_controls").Left, 200);
    EXPECT_EQ(C("scr_controls").Top, 120);
    const int keys[] = {39, 37, 32};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Box(i + 1).KeyCell(), keys[i]);
        EXPECT_EQ(Box(i + 1).Text, TGuiEdit::KeyName(keys[i]));
    }
    for (int code : {32, 37, 38, 39}) EXPECT_FALSE(Special(code)) << code;
    for (int code : {33, 40, 45}) EXPECT_TRUE(Special(code)) << code;
    // Each tick also reads the keyboard state.
    const int updates = fake.keyboard.updates;
    Tick();
    EXPECT_EQ(fake.keyboard.updates, updates + 1);
}

TEST_F(Controls, LeavingCopiesTheBoxesIntoTheBindingsAndTakesTheFocusOff) {
    Open(gsControlsOptions);
    Capture(1, 'A', false);
    // An emptied box still holds its old key in its cell.
    Box(3).SetText("");
    Box(3).SetFocus();
    ASSERT_TRUE(Box(3).IsFocused());
    Release(27);
    ASSERT_TRUE(RunUntil(gsOptions));
    EXPECT_FALSE(Box(3).IsFocused());
    EXPECT_TRUE(Box(3).Visible);
    EXPECT_EQ(form->G.Keys[0], 'A');
    EXPECT_EQ(form->G.Keys[1], 37);
    EXPECT_EQ(form->G.Keys[2], 32);
    EXPECT_EQ(form->G.Keys[3], 38);
    EXPECT_FALSE(C("scr_controls").Visible);

    form->LeaveState(gsOptions);
    Open(gsControlsOptions);
    EXPECT_EQ(Box(1).KeyCell(), 'A');
    EXPECT_EQ(Box(1).Text, TGuiEdit::KeyName('A'));
}

TEST_F(Controls, TheDefaultsComeBackAndAnInsertKeyReturnsAsTheMinusCharacter) {
    Open(gsControlsOptions);
    Capture(1, 45, true);  // Insert
    Capture(2, 'Q', false);
    ASSERT_FALSE(Special(45));
    ASSERT_FALSE(Char('Q'));
    const int clicks = Clicks();
    Click("b_controls_default");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(form->G.ScreenChoice[1]);
    const int keys[] = {39, 37, 32, 38};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form->G.Keys[static_cast<std::size_t>(i)], keys[i]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Box(i + 1).KeyCell(), keys[i]);
        EXPECT_EQ(Box(i + 1).Text, TGuiEdit::KeyName(keys[i]));
    }
    // Handed back character first: 45 is the minus key again, Insert stays out of reach.
    EXPECT_TRUE(Char(45));
    EXPECT_FALSE(Special(45));
    EXPECT_TRUE(Char('Q'));
    for (int code : {32, 37, 38, 39}) EXPECT_FALSE(Special(code)) << code;
}

}  // namespace
}  // namespace rz::testing
