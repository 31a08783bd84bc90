// The GUI at start-up: the layout loaded into the form's root and the window's events routed.

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "screens/GuiInstall.h"
#include "tests/shell/ShellFixture.h"

namespace rz::testing {
namespace {

std::string I32(std::int32_t v) {
    std::string b;
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return b;
}
std::string Str(const std::string& s) {
    return I32(static_cast<std::int32_t>(s.size())) + s;
}
std::string Prop(const std::string& name, const std::string& value) {
    return Str(name) + '\x02' + Str(value);
}

// One screen holding one button and one edit box.
std::string SmallLayout() {
    return I32(1) + Str("TGuiForm") + I32(4) + Prop("Name", "scr_a") + Prop("Left", "100") +
           Prop("Width", "300") + Prop("Height", "300") + I32(2) + Str("TGuiButton") + I32(3) +
           Prop("Name", "b_go") + Prop("Width", "50") + Prop("Height", "20") + I32(0) +
           Str("TGuiEdit") + I32(2) + Prop("Name", "e_key") + Prop("Top", "50") + I32(0);
}

class GuiStartup : public FormTest {
  protected:
    GuiStartup() { InstallGui(*form); }
};

TEST_F(GuiStartup, LoadsTheLayoutAndRoutesWindowEvents) {
    WriteFile("Data/gfx.vrk", SmallLayout());
    ASSERT_TRUE(Create());
    ASSERT_TRUE(form->GuiRoot);
    EXPECT_EQ(form->GuiBase, form->GuiRoot.get());
    TGuiControl* go = form->GuiRoot->FindControl("b_go");
    ASSERT_NE(go, nullptr);
    int clicks = 0;
    go->OnClick = [&] { ++clicks; };
    fake.window.Events.OnMouseDown(0, 110, 5);
    fake.window.Events.OnMouseUp(0, 110, 5);
    EXPECT_EQ(clicks, 1);

    // The edit box gets the form's key pools, and the window's keys once it has the focus.
    auto* edit = dynamic_cast<TGuiEdit*>(form->GuiRoot->FindControl("e_key"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->CharKeyPool, &form->CharKeyPool);
    EXPECT_EQ(edit->SpecialKeyPool, &form->SpecialKeyPool);
    fake.window.Events.OnMouseDown(0, 110, 55);
    fake.window.Events.OnMouseUp(0, 110, 55);
    EXPECT_TRUE(edit->IsFocused());
    // The form still sees the key release first.
    fake.window.Events.OnKeyUp(27);
    EXPECT_TRUE(form->KeyReleased[27]);
}

TEST_F(GuiStartup, AMissingOrDamagedLayoutStopsTheStartWithItsName) {
    for (const bool present : {false, true}) {
        if (present) WriteFile("Data/gfx.vrk", SmallLayout().substr(0, 30));
        fake.messageBox.shown.clear();
        EXPECT_FALSE(Create());
        ASSERT_EQ(fake.messageBox.shown.size(), 1u);
        EXPECT_NE(fake.messageBox.shown[0].find("Data/gfx.vrk"), std::string::npos)
            << fake.messageBox.shown[0];
    }
}

}  // namespace
}  // namespace rz::testing
