// What every menu screen shares: controls by name with clear messages, the start-up's button
// wiring, the screens' background, and the cursor and logo sprites.
#include <gtest/gtest.h>

#include "screens/MenuSprite.h"
#include "screens/ScreenFrame.h"
#include "shell/Slides.h"
#include "tests/screens/MenusFixture.h"

namespace rz {
namespace {

using testing::MenusTest;

// Tests of the wiring between the ButtonHandlers table and the layout's buttons. Edits to either
// side go in before the start-up, because the wiring is done and checked there.
class MenuButtonsTest : public MenusTest {};

// The replaced handler proves that OnClick comes from the table entry of the same name: one call
// through the button raises the counter from 0 to exactly 1.
TEST_F(MenuButtonsTest, StartUpWiresEveryButtonToItsHandler) {
    int calls = 0;
    form->ButtonHandlers["b_help_next"] = [&calls] { ++calls; };
    Start();
    for (std::string_view b : kMenuButtons)
        EXPECT_TRUE(static_cast<bool>(Find(std::string(b)).OnClick)) << b;
    Find("b_help_next").OnClick();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuButtonsTest, ALayoutWithoutAButtonStopsTheStartUpNamingTheFirstMissing) {
    // Two buttons are deleted, b_zastavka_skip first, yet the message has to name b_clear_no
    // alone. The search follows its own order and stops at the first gap, so the order of deletion
    // does not matter.
    layoutEdit = [](TGuiBase& r) {
        delete r.FindControl("b_zastavka_skip");
        delete r.FindControl("b_clear_no");
    };
    EXPECT_FALSE(Create());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    const std::string& shown = fake.messageBox.shown[0];
    EXPECT_NE(shown.find("Data/gfx.vrk"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"b_clear_no\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("b_zastavka_skip"), std::string::npos) << shown;
}

// A table key that matches no menu button is refused, so a misspelt handler name ends the start-up
// with that name in the message instead of leaving a handler that is never called.
TEST_F(MenuButtonsTest, AHandlerForNoMenuButtonIsAStartUpError) {
    form->ButtonHandlers["b_mainmenu_strat"] = [] {};
    EXPECT_FALSE(Create());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_NE(fake.messageBox.shown[0].find("\"b_mainmenu_strat\""), std::string::npos);
}

TEST_F(MenuButtonsTest, AButtonWithoutAHandlerStopsTheStartUpUnlessNotRequired) {
    form->ButtonHandlers.erase("b_clear_yes");
    form->ButtonHandlers.erase("b_help_back");
    EXPECT_FALSE(Create());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    // the first of the table
    EXPECT_NE(fake.messageBox.shown[0].find("\"b_help_back\""), std::string::npos)
        << fake.messageBox.shown[0];
    // a test that installs only some screens wires what there is
    EXPECT_NO_THROW(BindMenuButtons(*form, false));
    // With false as the second argument a button lacking a handler keeps an empty OnClick and the
    // remaining ones are still wired. The failed Create() above leaves the controls in place, so
    // binding again works on the same form.
    EXPECT_FALSE(static_cast<bool>(Find("b_help_back").OnClick));
    EXPECT_TRUE(static_cast<bool>(Find("b_exit_yes").OnClick));
}

class ScreenFrameTest : public MenusTest {};

// Addresses are compared, not names, so both ways of looking up must lead to the very same control
// object.
TEST_F(ScreenFrameTest, ControlsAreFoundByNameIgnoringCaseOrNamedInTheError) {
    Start();
    EXPECT_EQ(&Control(*form, "B_EXIT_YES"), &Find("b_exit_yes"));
    EXPECT_EQ(&ControlAs<TGuiLabel>(*form, "hello"), &Find("hello"));
    // Turns the expected runtime_error into its text. Another exception type passes through and
    // fails the test, and "no error" contains none of the searched names, so a call that throws
    // nothing fails too.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string missing = message([this] { Control(*form, "scr_nowhere"); });
    EXPECT_NE(missing.find("Data/gfx.vrk"), std::string::npos) << missing;
    EXPECT_NE(missing.find("\"scr_nowhere\""), std::string::npos) << missing;
    // This control exists but is a button, so the error comes from the type check and not from the
    // search by name.
    const std::string wrong = message([this] { ControlAs<TGuiLabel>(*form, "b_exit_yes"); });
    EXPECT_NE(wrong.find("\"b_exit_yes\""), std::string::npos) << wrong;
    const std::string slide = message([this] { SlideStep(*form, "scr_gone"); });
    EXPECT_NE(slide.find("\"scr_gone\""), std::string::npos) << slide;
}

TEST_F(ScreenFrameTest, ShowingAScreenTakesTheStateBringsItForwardAndClearsTheChoices) {
    Start();
    // Entries 1 to 4 start as true so that the loop below can see them cleared; entry 0 starts as
    // false and is not checked.
    form->G.ScreenChoice = {false, true, true, true, true};
    ShowScreen(*form, gsOptions, "scr_spare");
    EXPECT_EQ(form->G.GameState, gsOptions);
    EXPECT_TRUE(Find("scr_spare").Visible);
    EXPECT_EQ(FrontPanel()->Name, "scr_spare");
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(form->G.ScreenChoice[static_cast<std::size_t>(k)]);
    HideScreen(*form, "scr_spare");
    EXPECT_FALSE(Find("scr_spare").Visible);
    // Hiding changes visibility only: the panel stays last among the root's children, which is the
    // front position it was given when shown.
    EXPECT_EQ(root->Children().back()->Name, "scr_spare");
}

// There is one slide state for the whole form, so HideScreen has to tell whether the running slide
// belongs to the panel being hidden. Only then may it move that panel back to the slide's home.
TEST_F(ScreenFrameTest, AScreenHiddenInMidSlideGoesBackToItsLayoutPlace) {
    Start();
    TGuiControl& panel = Find("scr_exitgame");
    TGuiControl& other = Find("scr_spare");
    const int left = panel.Left, top = panel.Top;
    const int otherLeft = other.Left, otherTop = other.Top;
    SlideFrom(*form, "scr_exitgame", 300, -500, static_cast<float>(left), static_cast<float>(top));
    for (int i = 0; i < 30; ++i) SlideStep(*form, "scr_exitgame");
    // After 30 steps the panel must still be away from its place; otherwise the return checked
    // below would prove nothing.
    ASSERT_NE(panel.Top, top);
    // Another panel hidden meanwhile keeps its place: the slide is not its own.
    other.Left += 7;
    HideScreen(*form, "scr_spare");
    EXPECT_EQ(other.Left, otherLeft + 7);
    EXPECT_EQ(other.Top, otherTop);
    HideScreen(*form, "scr_exitgame");
    EXPECT_EQ(panel.Left, left);
    EXPECT_EQ(panel.Top, top);
    // So the next slide-in ends there again.
    SlideFrom(*form, "scr_exitgame", 300, -500, static_cast<float>(panel.Left),
              static_cast<float>(panel.Top));
    // The target passed in is the panel's present position. A panel left where its slide was cut
    // off would make that stray point its new home, and the error would carry over into later
    // slides.
    EXPECT_EQ(form->G.Slide.SlideHomeTop, top);
}

// Unlike SlideFrom, SlideIn is given only the start point and must find the layout place itself.
// Each case first moves the panel away by another route, then expects the home to be 200, 200
// regardless of where the panel stood.
TEST_F(ScreenFrameTest, APanelSlidesInToItsLayoutPlaceWhereverItStandsWhenEntered) {
    Start();
    const std::string name = "scr_exitgame";
    TGuiControl& panel = Find(name);
    const int left = panel.Left, top = panel.Top;
    ASSERT_EQ(left, 200);
    ASSERT_EQ(top, 200);
    const auto slideIn = [&] { SlideIn(*form, name, 300, -500); };
    const struct {
        const char* what;
        std::function<void()> displace;
    } kCases[] = {
        {"its slide-in just begun", [&] { slideIn(); }},
        {"its slide-in cut off halfway",
         [&] {
             slideIn();
             for (int i = 0; i < 50; ++i) SlideStep(*form, name);
         }},
        {"its slide-out cut off halfway",
         [&] {
             // The 101 steps finish the slide-in, so the choice starts a slide-out from the home
             // position towards -500, 300, and 40 further steps leave it unfinished.
             slideIn();
             for (int i = 0; i < 101; ++i) SlideStep(*form, name);
             ChoiceClick(*form, name, 1, -500, 300);
             for (int i = 0; i < 40; ++i) SlideStep(*form, name);
         }},
        {"moved by hand", [&] { panel.Top = 420; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        panel.Left = left;
        panel.Top = top;
        c.displace();
        // Guards the case itself: if nothing was displaced, the checks that follow would pass
        // without testing anything.
        ASSERT_TRUE(panel.Left != left || panel.Top != top);
        slideIn();
        EXPECT_EQ(panel.Left, 300);
        EXPECT_EQ(panel.Top, -500);
        EXPECT_EQ(form->G.Slide.SlideHomeLeft, left);
        EXPECT_EQ(form->G.Slide.SlideHomeTop, top);
        // 101 steps are enough to finish a slide, and the other tests here count on the same
        // number.
        for (int i = 0; i < 101; ++i) SlideStep(*form, name);
        EXPECT_TRUE(form->G.Slide.SlideFinished);
        EXPECT_EQ(panel.Left, left);
        EXPECT_EQ(panel.Top, top);
    }
}

TEST_F(ScreenFrameTest, TheMenuBackgroundIsDrawnUnderTheFrameOfTheListedStatesOnly) {
    Start();
    form->G.GameState = gsIntro;  // a render pass that draws no background itself
    // These are the numeric values of TGameState, so renumbering its enumerators means revising
    // this set.
    const std::set<int> kWithBack = {1, 6, 7, 9, 10, 14, 18, 19, 20, 25, 26, 27};
    for (int state = 0; state < kGameStateCount; ++state) {
        // Both logs grow with each call, so they are emptied for each state; the checks then see
        // one frame only.
        fake.canvas.calls.clear();
        fake.device.log.clear();
        RenderScreen(*form, static_cast<TGameState>(state));
        const std::vector<std::string> drawn = fake.canvas.ImagesDrawn();
        // Being drawn first is what puts the background under the rest. A background drawn later
        // in the frame would count as absent.
        const bool back = !drawn.empty() && drawn.front() == "back";
        EXPECT_EQ(back, kWithBack.count(state) > 0) << "state " << state;
        if (back) {
            EXPECT_EQ(fake.canvas.calls.front().effect, fxCopy);
        }
        // Holds for listed and unlisted states alike: one Render, then one Flip, with no other
        // entry in the device log.
        EXPECT_EQ(fake.device.log, (std::vector<std::string>{"Render", "Flip"}));
    }
}

// ChoiceDone needs both a finished slide and the flag of the number asked for. The click on choice
// 3 replaces the unfinished slide-in with a slide to -500, 300 and sets flag 3.
TEST_F(ScreenFrameTest, AChoiceCountsOnlyOnceItsSlideHasFinished) {
    Start();
    TGuiControl& panel = Find("scr_exitgame");
    SlideFrom(*form, "scr_exitgame", 300, -500, 200, 200);
    ChoiceClick(*form, "scr_exitgame", 3, -500, 300);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(ChoiceDone(*form, "scr_exitgame", 3));
    for (int i = 0; i < 101; ++i) SlideStep(*form, "scr_exitgame");
    // Asked before the matching number on purpose: a false answer leaves the panel at -500, while
    // the true answer for 3 also puts it back at 200, 200.
    EXPECT_FALSE(ChoiceDone(*form, "scr_exitgame", 2)) << "not the flag that was set";
    EXPECT_EQ(panel.Left, -500);
    EXPECT_TRUE(ChoiceDone(*form, "scr_exitgame", 3));
    EXPECT_EQ(panel.Left, 200);
    EXPECT_EQ(panel.Top, 200);
    // The last argument makes the click silent, so the count stays at the 1 reached by the earlier
    // click.
    ChoiceClick(*form, "scr_exitgame", 1, -500, 300, true);
    EXPECT_EQ(Clicks(), 1) << "a silent button";
}

class CursorTest : public MenusTest {
  protected:
    // Starts the form for every test of this class. A failed ASSERT here keeps the test body from
    // running, so the bodies may use the pointer without checking it.
    void SetUp() override {
        Start();
        ASSERT_NE(form->Cursor, nullptr);
        cursor = form->Cursor;
    }
    // Borrowed from the form; the tests do not delete it.
    TCursor* cursor = nullptr;
};

TEST_F(CursorTest, FollowsTheMouseEverywhereWithItsTrailAtThePictureCentre) {
    EXPECT_EQ(cursor->Name, "cursor");
    EXPECT_EQ(cursor->Z, 1000);
    EXPECT_FALSE(cursor->CanCollision);
    ASSERT_NE(cursor->Trail, nullptr);
    EXPECT_EQ(cursor->Trail->Name, "dontpaint");
    // The last two points lie outside the 800 x 600 window: the position is not clamped. For -40,
    // -300 the trail stands at -24, -284, which is 16 further on each axis.
    const struct { int x, y; } kPoints[] = {{10, 20}, {799, 599}, {-40, -300}, {1200, 900}};
    for (const auto& p : kPoints) {
        fake.window.mouseX = p.x;
        fake.window.mouseY = p.y;
        form->Render.CursorMove(0.001f);
        EXPECT_EQ(cursor->X, static_cast<float>(p.x));
        EXPECT_EQ(cursor->Y, static_cast<float>(p.y));
        EXPECT_EQ(cursor->Trail->X, p.x + 16.0f);
        EXPECT_EQ(cursor->Trail->Y, p.y + 16.0f);
        EXPECT_EQ(cursor->PatternIndex, 0);
    }
}

TEST_F(CursorTest, TheTrailIsDrawnUnderThePointerAndBothHideTogether) {
    fake.window.mouseX = 300;
    fake.window.mouseY = 200;
    // Moving places the cursor and its trail, while the manager's updates bring the particles to
    // life. Twenty rounds of 0.01 give the trail time to have some.
    for (int i = 0; i < 20; ++i) {
        form->Render.CursorMove(0.001f);
        form->G.ParticleManager->Update(0.01f);
    }
    ASSERT_GT(cursor->Trail->LiveCount, 0);
    fake.canvas.calls.clear();
    form->Render.CursorDraw();
    std::vector<std::string> drawn = fake.canvas.ImagesDrawn();
    // At least two images means at least one particle besides the pointer; without this the loop
    // over the remaining names could pass on an empty list.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), "cursor");
    drawn.pop_back();
    for (const std::string& d : drawn) EXPECT_EQ(d, "particle");
    EXPECT_TRUE(form->Render.CursorVisible());
    cursor->Visible = false;
    EXPECT_FALSE(form->Render.CursorVisible());
    fake.canvas.calls.clear();
    form->Render.CursorDraw();
    EXPECT_TRUE(fake.canvas.calls.empty());
}

TEST_F(CursorTest, DeadStopsTheTrailAndDropsItsParticles) {
    for (int i = 0; i < 10; ++i) form->G.ParticleManager->Update(0.01f);
    // Kept in a local because Dead() clears cursor->Trail. It may be read only until the next
    // manager update, which frees the system.
    TXParticleSystem* trail = cursor->Trail;
    ASSERT_GT(trail->LiveCount, 0);
    cursor->Dead();
    EXPECT_EQ(trail->LiveCount, 0);
    EXPECT_FALSE(trail->Emitting());
    EXPECT_EQ(cursor->Trail, nullptr);
    form->G.ParticleManager->Update(0.01f);  // the manager frees the stopped trail
    // Moving and drawing a cursor that has lost its trail has to get by without it. There is no
    // expectation here: getting through both calls is the test.
    form->Render.CursorMove(0.001f);
    form->Render.CursorDraw();
}

TEST_F(CursorTest, WithoutAParticleManagerThereIsNoTrail) {
    // The manager has to be gone before the cursor is constructed, since the missing trail is
    // decided there. Moving, drawing and Dead() must then all cope with a null Trail.
    form->G.ParticleManager.reset();
    auto* bare = new TCursor(form->SpriteEngine.get());
    EXPECT_EQ(bare->Trail, nullptr);
    bare->DoMove(0.001f);
    bare->DoDraw();
    bare->Dead();
}

TEST_F(CursorTest, AMenuPictureIsPlacedByItsCentreAndUnseenUntilRaised) {
    auto* logo = new TMenuSprite(form->SpriteEngine.get(), "logo", 400, 300);
    // The arguments are the centre, while X and Y hold the top left corner: 400 - 200 = 200 and
    // 300 - 120 = 180, from half the picture's width and height.
    EXPECT_EQ(logo->X, 200.0f);
    EXPECT_EQ(logo->Y, 180.0f);
    EXPECT_EQ(logo->Z, 500);
    EXPECT_TRUE(logo->Name.empty());
    logo->DoMove(1.0f);
    EXPECT_EQ(logo->X, 200.0f);
    fake.canvas.calls.clear();
    logo->DoDraw();
    ASSERT_EQ(fake.canvas.ImagesDrawn(), (std::vector<std::string>{"logo"}));
    // The top byte of a colour is its alpha. The picture is therefore drawn, but fully
    // transparent.
    for (Color c : fake.canvas.calls[0].colors.c) EXPECT_EQ(c >> 24, 0u);
}

}  // namespace
}  // namespace rz
