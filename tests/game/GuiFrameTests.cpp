// Menu screens of the game's own layout drawn by the software renderer into
// build/test-frames/<screen>.png for a person to look at.

#include <filesystem>

#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "screens/GuiLayoutReader.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

class GuiFrames : public PixelTest, public ::testing::WithParamInterface<const char*> {};

// One screen is made visible, given sample contents where it would otherwise be bare, and drawn
// once over the background.
TEST_P(GuiFrames, AScreenOfTheLayout) {
    const std::string screen = GetParam();
    const std::filesystem::path game(RZ_GAME_DIR);
    if (const std::string missing =
            MissingGameFile({"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk"});
        !missing.empty())
        GTEST_SKIP() << "the data set has no " << missing;
    ASSERT_NO_FATAL_FAILURE(LoadGameArchives());
    TGuiBase root(TGuiContext{&device->Canvas(), fonts.get(), images.get(), nullptr});
    std::string error;
    ASSERT_TRUE(LoadLayoutFile(root, (game / "Data/gfx.vrk").string(), error)) << error;
    // The parameter is both the control's name in the layout and the name of the picture written
    // at the end.
    TGuiControl* panel = root.FindControl(screen);
    ASSERT_NE(panel, nullptr);
    panel->Visible = true;
    // Other screens hang on the same root, so the panel is raised to keep one of them from
    // covering it.
    panel->BringToFront();
    // What the screens fill in when they are entered, so the controls have something to show.
    if (screen == "scr_controls") {
        const int keys[] = {39, 37, 32};
        for (int i = 0; i < 3; ++i) {
            auto* box = dynamic_cast<TGuiEdit*>(root.FindControl("spec" + std::to_string(i + 1)));
            ASSERT_NE(box, nullptr);
            // The key's code and the text shown are held apart, so both are set to keep the box
            // consistent.
            box->KeyCell() = keys[i];
            box->SetText(TGuiEdit::KeyName(keys[i]));
        }
        // Done after the loop, which has just given the third box a name; the empty text must
        // replace that name.
        root.FindControl("spec3")->SetFocus();  // waits for a key
        dynamic_cast<TGuiEdit*>(root.FindControl("spec3"))->SetText("");
    }
    if (screen == "scr_create") {
        auto* name = dynamic_cast<TGuiEdit*>(root.FindControl("edit_name"));
        ASSERT_NE(name, nullptr);
        name->SetText(cp1251("Вострик"));
        name->SetFocus();
    }
    if (screen == "scr_change") {
        auto* players = dynamic_cast<TGuiListBox*>(root.FindControl("players"));
        ASSERT_NE(players, nullptr);
        players->Items = {cp1251("Вострик"), cp1251("Генерал"), "Player"};
        // Chosen after the list is filled, so the index refers to an existing item.
        players->ItemIndex = 1;
    }
    if (screen == "scr_sound") {
        // Casting to a reference throws if the control is of another class, so a changed layout
        // stops the test here.
        dynamic_cast<TGuiGauge&>(*root.FindControl("bar_music")).Theta = 180;
        dynamic_cast<TGuiGauge&>(*root.FindControl("bar_fx")).Theta = 60;
    }
    // The pointer over the panel's first button, to show the hover font.
    for (TGuiControl* c : panel->Children())
        if (dynamic_cast<TGuiButton*>(c) && c->Showing()) {
            // The middle of the button on the screen is used, as MouseMove on the root takes
            // screen coordinates: edges at 300 and 500 give 400. Hidden buttons are passed over,
            // since hovering them would show nothing.
            const IntRect r = c->GetScreenRect();
            root.MouseMove((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            break;
        }
    // The update follows the pointer's move and comes before drawing, so the controls can react to
    // the hover first.
    root.Update();
    // The background goes first because the controls are drawn over it. The callback refers to
    // locals of this test, so it may run only while they live, as in the Render call below.
    device->OnRender = [&] {
        device->Canvas().Draw(images->Find("back"), 0, 0, 0, fxCopy);
        root.Draw();
    };
    device->Render(0xFF000000, true);
    EXPECT_GT(WriteTestFrame(screen), 200u) << "the frame looks empty";
}

// Each name must be a control in the game's layout; a name that isn't found fails its own case and
// leaves the others running.
INSTANTIATE_TEST_SUITE_P(Screens, GuiFrames,
                         ::testing::Values("scr_mainmenu", "scr_options", "scr_highscore",
                                           "scr_controls", "scr_create", "scr_change", "scr_sound",
                                           "scr_exittomm", "scr_choosedif", "scr_stagecomplete",
                                           "scr_yourscoreis", "scr_ycountry", "scr_sendscore",
                                           "scr_gameover"));

}  // namespace
}  // namespace rz::test
