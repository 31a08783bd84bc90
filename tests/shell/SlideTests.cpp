// The screen slide's arithmetic, tick by tick: where it lands, when it ends, and what the
// record keeps between slides.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/BindMenuButtons.h"
#include "shell/Slide.h"
#include "tests/screens/LayoutReader.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

// What a finished slide is judged by. The tick that ends it is not counted as a step, so a slide
// of 100 steps ends on tick 101.
struct SlideRun {
    int steps = 0;          // ticks that moved the panel before the one that ended the slide
    int endTick = 0;        // the tick that set SlideFinished
    int left = 0, top = 0;  // where the panel stands at the end
};

// Steps a started slide until it finishes and checks every tick on the way. It expects whole-pixel
// positions, so the slide must start on whole pixels.
SlideRun RunToEnd(TSlide& s) {
    SlideRun r;
    // The limit of 200 ends the loop if a slide never finishes; endTick then stays 0 and the
    // caller's comparison fails.
    for (int tick = 1; tick <= 200 && !s.SlideFinished; ++tick) {
        // One sum stands for both coordinates, so a new case must not have X and Y steps that
        // cancel each other out.
        const float before = s.SlideCurrentX + s.SlideCurrentY;
        if (!s.Step()) {
            ADD_FAILURE() << "an unfinished slide always places the panel";
            break;
        }
        if (s.SlideFinished) {
            r.endTick = tick;
        } else {
            ++r.steps;
            EXPECT_NE(before, s.SlideCurrentX + s.SlideCurrentY) << "tick " << tick;
        }
        // every step is whole pixels
        EXPECT_EQ(s.SlideCurrentX, static_cast<float>(s.Left()));
        EXPECT_EQ(s.SlideCurrentY, static_cast<float>(s.Top()));
    }
    r.left = s.Left();
    r.top = s.Top();
    return r;
}

TEST(Slide, EndsOnTheTargetOrAfterAHundredSteps) {
    const struct {
        const char* what;
        float sx, sy, tx, ty;
        int steps, endTick, left, top;
    } kCases[] = {
        {"vertical, 6 pixels a step", 300, -500, 300, 100, 100, 101, 300, 100},
        {"sloped, -2 in X lands", 300, -500, 150, 100, 75, 76, 150, 100},
        {"sloped, passes 137 and stops on the line", 300, -500, 137, 100, 100, 101, 100, 236},
        {"a target with a fraction is never met", 300, -500, 150.5f, 100, 100, 101, 200, 0},
        {"sideways out of the window", 200, 200, -500, 300, 100, 101, -500, 300},
        {"up by -6.5, rounded to -6, falls short", 250, 150, 250, -500, 100, 101, 250, -450},
        {"already there", 200, 100, 200, 100, 0, 1, 200, 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TSlide s;
        s.Start(c.sx, c.sy, c.tx, c.ty);
        EXPECT_FALSE(s.SlideFinished);
        // The budget is 100 steps whatever the distance, even for a slide that starts on its
        // target.
        EXPECT_EQ(s.SlideStepsLeft, 100);
        const SlideRun r = RunToEnd(s);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.endTick, c.endTick);
        EXPECT_EQ(r.left, c.left);
        // The row with the fraction is checked for its left side only; its top column is not read.
        if (c.tx != 150.5f) {
            EXPECT_EQ(r.top, c.top);
        }
    }
}

// A sloped slide steps in X and takes Y from the line through both ends; a vertical one steps in Y
// and leaves X exactly as it was.
TEST(Slide, SlopedStepsFollowTheLineAndVerticalOnesKeepX) {
    TSlide sloped;
    sloped.Start(300, -500, 150, 100);
    EXPECT_FALSE(sloped.Vertical());
    ASSERT_TRUE(sloped.Step());
    EXPECT_EQ(sloped.Left(), 298);  // Round(-1.5) is -2
    EXPECT_EQ(sloped.Top(), -492);  // y = -4 x + 700
    TSlide vertical;
    vertical.Start(300.4f, -500, 300, 100);  // less than half a pixel across: vertical
    EXPECT_TRUE(vertical.Vertical());
    // Stepped by hand, since RunToEnd would object to an X that keeps its fraction.
    ASSERT_TRUE(vertical.Step());
    EXPECT_EQ(vertical.SlideCurrentX, 300.4f);
    EXPECT_EQ(vertical.SlideCurrentY, -494.0f);
}

TEST(Slide, AfterTheEndNothingMovesAndANewStartReplacesTheSlide) {
    TSlide s;
    s.Start(300, -500, 300, 100);
    RunToEnd(s);
    // Once finished, Step reports false and leaves the panel on its target.
    EXPECT_FALSE(s.Step());
    EXPECT_TRUE(s.SlideFinished);
    EXPECT_EQ(s.Top(), 100);
    s.SlideHomeLeft = 7;
    s.SlideHomeTop = 9;
    // a slide-out restarted halfway gets fresh steps from where it stands
    s.Start(300, 100, -500, 300);
    // The way is 800 pixels, so a step is -8 and fifty of them lead from 300 to -100. The new
    // slide then takes -4 a step and needs its full 100.
    for (int i = 0; i < 50; ++i) s.Step();
    s.Start(s.SlideCurrentX, s.SlideCurrentY, -500, 300);
    EXPECT_EQ(s.SlideStepsLeft, 100);
    EXPECT_FALSE(s.SlideFinished);
    EXPECT_EQ(s.SlideStartX, -100.0f);
    const SlideRun r = RunToEnd(s);
    EXPECT_EQ(r.steps, 100);
    EXPECT_EQ(r.left, -500);
    // the remembered layout position is not Start's business
    EXPECT_EQ(s.SlideHomeLeft, 7);
    EXPECT_EQ(s.SlideHomeTop, 9);
}

TEST(MenuButtons, FiftyFourDistinctButtonsOfTheBuiltLayout) {
    // Duplicates collapse in the set, so a repeated name would lower the count.
    std::set<std::string> names;
    for (std::string_view b : kMenuButtons) names.emplace(b);
    EXPECT_EQ(names.size(), 54u);
    // Reads the layout from the game directory, so the data file must have been built before this
    // test runs.
    const auto bytes = testing::ReadBytes(std::filesystem::path(RZ_GAME_DIR) / "Data" / "gfx.vrk");
    const testing::LayoutRead read = testing::ReadLayout(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    for (std::string_view b : kMenuButtons) {
        const testing::ReadControl* c = testing::FindControl(read.screens, b);
        ASSERT_NE(c, nullptr) << b;
        EXPECT_EQ(c->created, kClassButton) << b;
    }
    // The places of three names are fixed as well, so a reordered list fails even if it is
    // complete.
    EXPECT_EQ(kMenuButtons.front(), "b_mainmenu_startgame");
    EXPECT_EQ(kMenuButtons[8], "b_exit_no");
    EXPECT_EQ(kMenuButtons.back(), "b_zastavka_next");
}

}  // namespace
}  // namespace rz
