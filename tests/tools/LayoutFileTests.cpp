// The built Data/gfx.vrk, read back the way the game reads it: every screen and control the
// screens name, in the classes they rely on, and the layout facts the screens' code takes for
// granted (hidden panels, slides that land, free room for the help texts, bubbles, pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Text.h"
#include "shell/ConfigFile.h"
#include "tests/screens/LayoutReader.h"
#include "tests/tools/AssetList.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
using testing::FindControl;
using testing::ReadControl;

// The built game folder, taken from a macro that the build defines; the tests below read archives
// from its Data subfolder.
const fs::path kGame = RZ_GAME_DIR;

// Reads the layout once for the whole suite: googletest calls SetUpTestSuite before the first
// test, and the tests then share bytes_ and read_. They must treat both as read-only, since a
// change made by one test would be seen by those that run after it.
class BuiltLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bytes_ = testing::ReadBytes(kGame / "Data" / "gfx.vrk");
        read_ = testing::ReadLayout(bytes_);
    }
    // Looks a control up by name in the shared layout. A miss is recorded as a non-fatal failure
    // and yields an empty control, so callers can chain property reads without a null check; their
    // own expectations may then fail as well, but the first message names the cause.
    static const ReadControl& Control(std::string_view name) {
        const ReadControl* c = FindControl(read_.screens, name);
        if (!c) {
            ADD_FAILURE() << "no control \"" << name << "\" in the layout";
            // Static because the function returns a reference: an ordinary local would be gone by
            // the time the caller used it.
            static const ReadControl none;
            return none;
        }
        return *c;
    }
    static std::string bytes_;
    static testing::LayoutRead read_;
};
std::string BuiltLayout::bytes_;
testing::LayoutRead BuiltLayout::read_;

// Works from the outside in: the file has content, parses, is consumed to its last byte, and then
// its properties are matched against the registry control by control. The fatal assertions come
// first, as walking a layout that did not parse would bury the cause under follow-up failures.
TEST_F(BuiltLayout, LoadsWholeWithEveryPropertyDeclaredUnderItsKind) {
    ASSERT_FALSE(bytes_.empty());
    ASSERT_TRUE(read_.ok) << read_.error;
    EXPECT_FALSE(read_.stoppedEarly) << "a class name the game does not know";
    EXPECT_EQ(read_.consumed, bytes_.size()) << "bytes after the screens";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(read_.skipped.empty()) << read_.skipped.front();
    // A std::function captured by reference, because the walk calls itself and a plain lambda has
    // no name for that. The scoped traces stack up, so a failure deep in the tree also lists the
    // names of the parents.
    std::function<void(const ReadControl&)> check = [&](const ReadControl& c) {
        SCOPED_TRACE(c.Name());
        EXPECT_EQ(c.className, LayoutClasses()[IndexOfClass(c.className)].name)
            << "class names are written as the registry spells them";
        std::set<std::string> seen;
        for (const testing::ReadProp& p : c.props) {
            const PropDecl* decl = FindProp(c.created, p.name);
            // A fatal assertion inside the lambda returns from this call alone: the control's
            // remaining properties and its children are skipped, while its siblings are still
            // checked.
            ASSERT_NE(decl, nullptr) << p.name;
            EXPECT_EQ(p.kind, static_cast<std::uint8_t>(decl->kind)) << p.name;
            // insert() reports false when the name is already in the set. Names are folded to
            // upper case first, so "Left" and "LEFT" on one control count as a duplicate.
            EXPECT_TRUE(seen.insert(UpperAscii(p.name)).second) << p.name << " twice";
        }
        for (const ReadControl& child : c.children) check(child);
    };
    for (const ReadControl& s : read_.screens) check(s);
}

// All of these must exist; the test below does not object to a further screen, provided it obeys
// the same rules.
const char* const kScreens[] = {
    "scr_mainmenu",      "scr_exitgame",       "scr_help",      "scr_highscore", "scr_clear",
    "scr_change",        "scr_create",         "scr_delete",    "scr_entername", "scr_options",
    "scr_sound",         "scr_graphics",       "scr_controls",  "scr_exittomm",  "scr_choosedif",
    "scr_stagecomplete", "scr_yourscoreis",    "scr_sendscore", "scr_ycountry",  "scr_gameover",
    "scr_scene_victory", "scr_scene_zastavka",
};

// Names are struck from the wanted set as screens are met and the rest are reported at the end, so
// one run lists all the missing screens. The fallback given for Visible is true, so a panel that
// does not state it fails instead of passing unnoticed.
TEST_F(BuiltLayout, EveryScreenIsATopLevelPanelThatStartsHidden) {
    std::set<std::string> wanted(std::begin(kScreens), std::end(kScreens));
    for (const ReadControl& s : read_.screens) {
        SCOPED_TRACE(s.Name());
        EXPECT_EQ(s.created, kClassForm);
        EXPECT_EQ(s.Name().rfind("scr_", 0), 0u);
        EXPECT_FALSE(s.Bool("Visible", true)) << "shows before its state is entered";
        wanted.erase(s.Name());
    }
    for (const std::string& missing : wanted) ADD_FAILURE() << "no screen " << missing;
    // Every other panel starts hidden as well.
    std::function<void(const ReadControl&)> panels = [&](const ReadControl& c) {
        // Starts at the children because the loop above has checked the screens themselves. It
        // descends through controls of other classes too, so a panel is reached at any depth.
        for (const ReadControl& child : c.children) {
            if (child.created == kClassForm) {
                EXPECT_FALSE(child.Bool("Visible", true)) << child.Name();
            }
            panels(child);
        }
    };
    for (const ReadControl& s : read_.screens) panels(s);
}

// Counts first and compares afterwards, so a clash is reported once with its total: "Hello" and
// "hello" would give HELLO a count of 2. Unnamed controls are left out, as they would all clash on
// the empty name.
TEST_F(BuiltLayout, ControlNamesAreUniqueIgnoringCase) {
    std::map<std::string, int> names;
    std::function<void(const ReadControl&)> walk = [&](const ReadControl& c) {
        if (!c.Name().empty()) ++names[UpperAscii(c.Name())];
        for (const ReadControl& child : c.children) walk(child);
    };
    for (const ReadControl& s : read_.screens) walk(s);
    for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name;
}

// The 54 buttons the game wires, and every other control the screens find by name, with the
// screen that must hold it and the class the code uses it as.
struct Need {
    const char* name;
    const char* screen;
    // Compared with the class the reader created for the control, not with the class name spelled
    // in the file.
    int cls;
};
// A control that screen code comes to look up by a fixed name belongs here; adding or removing a
// button also changes the total of 54 that the test below expects.
const Need kNeeds[] = {
    {"b_mainmenu_startgame", "scr_mainmenu", kClassButton},
    {"b_mainmenu_highscore", "scr_mainmenu", kClassButton},
    {"b_mainmenu_options", "scr_mainmenu", kClassButton},
    {"b_mainmenu_help", "scr_mainmenu", kClassButton},
    {"b_mainmenu_exit", "scr_mainmenu", kClassButton},
    {"b_mainmenu_presshere", "scr_mainmenu", kClassButton},
    {"b_mainmenu_logo", "scr_mainmenu", kClassButton},
    {"hello", "scr_mainmenu", kClassLabel},
    {"b_exit_yes", "scr_exitgame", kClassButton},
    {"b_exit_no", "scr_exitgame", kClassButton},
    {"b_help_back", "scr_help", kClassButton},
    {"b_help_previous", "scr_help", kClassButton},
    {"b_help_next", "scr_help", kClassButton},
    {"b_highscore_back", "scr_highscore", kClassButton},
    {"b_highscore_clear", "scr_highscore", kClassButton},
    {"b_highscore_view", "scr_highscore", kClassButton},
    {"b_highscore_easy", "scr_highscore", kClassButton},
    {"b_highscore_medium", "scr_highscore", kClassButton},
    {"b_highscore_hard", "scr_highscore", kClassButton},
    {"b_clear_yes", "scr_clear", kClassButton},
    {"b_clear_no", "scr_clear", kClassButton},
    {"b_change_back", "scr_change", kClassButton},
    {"b_change_delete", "scr_change", kClassButton},
    {"b_change_create", "scr_change", kClassButton},
    {"players", "scr_change", kClassListBox},
    {"b_create_create", "scr_create", kClassButton},
    {"edit_name", "scr_create", kClassEdit},
    {"b_delete_yes", "scr_delete", kClassButton},
    {"b_delete_no", "scr_delete", kClassButton},
    {"delete_name", "scr_delete", kClassLabel},
    {"b_entername_create", "scr_entername", kClassButton},
    {"edit_name1", "scr_entername", kClassEdit},
    {"b_options_back", "scr_options", kClassButton},
    {"b_options_graphics", "scr_options", kClassButton},
    {"b_options_sound", "scr_options", kClassButton},
    {"b_options_controls", "scr_options", kClassButton},
    {"b_sound_back", "scr_sound", kClassButton},
    {"b_sound_musicmin", "scr_sound", kClassButton},
    {"b_sound_musicmax", "scr_sound", kClassButton},
    {"b_sound_fxmax", "scr_sound", kClassButton},
    {"b_sound_fxmin", "scr_sound", kClassButton},
    {"bar_music", "scr_sound", kClassGauge},
    {"bar_fx", "scr_sound", kClassGauge},
    {"b_graphics_back", "scr_graphics", kClassButton},
    {"b_fullscreen", "scr_graphics", kClassButton},
    {"b_antialias", "scr_graphics", kClassButton},
    {"b_controls_back", "scr_controls", kClassButton},
    {"b_controls_default", "scr_controls", kClassButton},
    {"spec1", "scr_controls", kClassEdit},
    {"spec2", "scr_controls", kClassEdit},
    {"spec3", "scr_controls", kClassEdit},
    {"b_exitmm_yes", "scr_exittomm", kClassButton},
    {"b_exitmm_no", "scr_exittomm", kClassButton},
    {"b_yourscore_next", "scr_yourscoreis", kClassButton},
    {"yourscore", "scr_yourscoreis", kClassLabel},
    {"b_sendscore_yes", "scr_sendscore", kClassButton},
    {"b_sendscore_no", "scr_sendscore", kClassButton},
    {"b_choosedif_back", "scr_choosedif", kClassButton},
    {"b_choosedif_easy", "scr_choosedif", kClassButton},
    {"b_choosedif_medium", "scr_choosedif", kClassButton},
    {"b_choosedif_hard", "scr_choosedif", kClassButton},
    {"b_stagecomplete_next", "scr_stagecomplete", kClassButton},
    {"sc_score", "scr_stagecomplete", kClassLabel},
    {"b_ycountry_next", "scr_ycountry", kClassButton},
    {"e_ycountry", "scr_ycountry", kClassEdit},
    {"b_zastavka_skip", "scr_scene_zastavka", kClassButton},
    {"b_zastavka_next", "scr_scene_zastavka", kClassButton},
    {"Dl_1", "scr_scene_zastavka", kClassLabel},
    {"Dl_2", "scr_scene_zastavka", kClassLabel},
    {"Dl_3", "scr_scene_zastavka", kClassLabel},
    {"Dl_4", "scr_scene_zastavka", kClassLabel},
    {"Dl_5", "scr_scene_zastavka", kClassLabel},
    {"Dl_6", "scr_scene_zastavka", kClassLabel},
};

TEST_F(BuiltLayout, EveryControlTheScreensNameIsOnItsScreenInItsClass) {
    int buttons = 0;
    for (const Need& need : kNeeds) {
        SCOPED_TRACE(need.name);
        const ReadControl* screen = nullptr;
        // The third argument receives the top-level screen the control was found under. It starts
        // as null, so it is dereferenced only after the assertion on c has passed.
        const ReadControl* c = FindControl(read_.screens, need.name, &screen);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(screen->Name(), need.screen);
        EXPECT_EQ(c->created, need.cls);
        if (need.cls == kClassButton) ++buttons;
    }
    // A missing control already ends the test in the loop, so this count guards the table itself:
    // a button row that was dropped or given another class shows up here.
    EXPECT_EQ(buttons, 54);
    // Nine labels, t1_1 to t3_3, put together from a column prefix and a page digit. Their class
    // is checked, their screen is not.
    for (const char* page : {"1", "2", "3"})
        for (const char* column : {"t1_", "t2_", "t3_"}) {
            const ReadControl* c = FindControl(read_.screens, std::string(column) + page);
            ASSERT_NE(c, nullptr) << column << page;
            EXPECT_EQ(c->created, kClassLabel);
        }
    // Thirty labels, from n1, name1 and score1 to n10, name10 and score10. Unlike the page labels
    // above, these are tied to their screen.
    for (int row = 1; row <= 10; ++row)
        for (const char* column : {"n", "name", "score"}) {
            const ReadControl* screen = nullptr;
            const ReadControl* c =
                FindControl(read_.screens, column + std::to_string(row), &screen);
            ASSERT_NE(c, nullptr) << column << row;
            EXPECT_EQ(c->created, kClassLabel);
            EXPECT_EQ(screen->Name(), "scr_highscore");
        }
}

TEST_F(BuiltLayout, GaugesEditBoxesAndButtonsStartTheWayTheCodeExpects) {
    for (const char* gauge : {"bar_music", "bar_fx"}) {
        SCOPED_TRACE(gauge);
        // The fallback of -1 is neither of the expected bounds, so a bound the file does not state
        // cannot pass by luck.
        EXPECT_EQ(Control(gauge).Int("Minimum", -1), 0);
        EXPECT_EQ(Control(gauge).Int("Maximum", -1), 250);
    }
    for (const char* edit : {"edit_name", "edit_name1", "e_ycountry"}) {
        SCOPED_TRACE(edit);
        // Tag tells the two uses of an edit box apart: "0" for boxes that take typed text, "1"
        // further down for those that capture a key.
        EXPECT_EQ(Control(edit).Text("Tag"), "0");
        EXPECT_GT(Control(edit).Int("MaxLength", 0), 0) << "a name has a limit";
    }
    // Names read from Config.cfg are cut to these lengths: what the boxes take.
    for (const char* edit : {"edit_name", "edit_name1"})
        EXPECT_EQ(Control(edit).Int("MaxLength", 0), static_cast<int>(kNameLength)) << edit;
    EXPECT_EQ(Control("e_ycountry").Int("MaxLength", 0), static_cast<int>(kCountryLength));
    for (const char* key : {"spec1", "spec2", "spec3"}) EXPECT_EQ(Control(key).Text("Tag"), "1");
    EXPECT_FALSE(Control("b_stagecomplete_next").Bool("Visible", true));

    // A key-capture box hands its focus to the first child of its panel once it has caught a
    // key; if that were "spec1" it would take the focus straight back.
    const ReadControl& controls = Control("scr_controls");
    // Fatal, because calling front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(controls.children.empty());
    EXPECT_FALSE(SameTextAscii(controls.children.front().Name(), "spec1"));
    // Children of "spec1" would be made buttons.
    EXPECT_TRUE(Control("spec1").children.empty());
}

TEST_F(BuiltLayout, CaptionsAreTheGamesRussianTexts) {
    const std::pair<const char*, const char*> kCaptions[] = {
        {"b_mainmenu_startgame", "Начать игру"},
        {"b_mainmenu_highscore", "Рекорды"},
        {"b_mainmenu_options", "Настройки"},
        {"b_mainmenu_help", "Помощь"},
        {"b_mainmenu_exit", "Выход"},
        {"b_exit_yes", "Да"},
        {"b_exit_no", "Нет"},
        {"b_clear_yes", "Да"},
        {"b_clear_no", "Нет"},
        {"b_delete_yes", "Да"},
        {"b_delete_no", "Нет"},
        {"b_exitmm_yes", "Да"},
        {"b_exitmm_no", "Нет"},
        {"b_sendscore_yes", "Да"},
        {"b_sendscore_no", "Нет"},
        {"b_options_back", "Назад"},
        {"b_sound_back", "Назад"},
        {"b_graphics_back", "Назад"},
        {"b_controls_back", "Назад"},
        {"b_change_back", "Назад"},
        {"b_choosedif_back", "Назад"},
        {"b_highscore_back", "Назад"},
        {"b_zastavka_skip", "Пропустить"},
        {"b_zastavka_next", "Далее"},
    };
    // The layout holds its captions as Windows-1251 bytes, so the literals are converted before
    // the comparison; unconverted UTF-8 text would not match any of them.
    for (const auto& [name, caption] : kCaptions)
        EXPECT_EQ(Control(name).Text("Caption"), cp1251(caption)) << name;
}

// Screen slides, stepped exactly as the game steps them: whole-pixel steps from a line through
// the start and the target, in 32-bit floats, at most 100 steps.
struct SlideRun {
    bool landed = false;  // ended on the target rather than by running out of steps
    int steps = 0;
    int left = 0, top = 0;
};

// From (300, -500) to (150, 100) the x step is -150 / 100 = -1.5, rounded to -2, and the line is y
// = -4x + 700. After 75 steps x is 150 and y is 100, so the slide lands. Towards x = 137 the step
// is -1.63, again rounded to -2, which goes from 138 to 136 and misses; after 100 steps the panel
// stands at (100, 236). A sideways slide therefore needs a rounded step that divides the distance
// and covers it within 100 steps.
SlideRun RunSlide(float startX, float startY, float targetX, float targetY) {
    // In the default rounding mode nearbyint sends halves to the even neighbour: -1.5 becomes -2,
    // but 0.5 becomes 0. A target 1 to 50 pixels to the side thus gives an x step of 0, and the
    // panel never moves.
    auto round = [](float v) { return std::nearbyint(v); };
    float stepsLeft = 100, curX = startX, curY = startY;
    const float stepX = (targetX - curX) / stepsLeft;
    // Straight drops are split off because the slope below divides by the horizontal distance,
    // which is zero for them.
    const bool vertical = round(targetX - curX) == 0;
    float slope = 0, intercept = 0, stepY = 0;
    if (vertical) {
        stepY = (targetY - curY) / stepsLeft;
    } else {
        slope = (targetY - curY) / (targetX - curX);
        intercept = curY - slope * curX;
    }
    SlideRun run;
    // The step budget ends the loop after 100 steps at the latest; the 1000 is a backstop that is
    // not reached.
    for (int tick = 0; tick < 1000; ++tick) {
        // Tested before the budget, so a panel that arrives on its hundredth step still counts as
        // landed. The target itself is not truncated, so one with a fraction, such as 150.5, can
        // never be matched.
        if (std::trunc(curX) == targetX && std::trunc(curY) == targetY) {
            run.landed = true;
            break;
        }
        if (stepsLeft <= 0) break;
        stepsLeft -= 1;
        ++run.steps;
        if (vertical) {
            curY += round(stepY);
        } else {
            curX += round(stepX);
            // y is worked out afresh from the new x on each step, so its rounding errors do not
            // add up along the way.
            const float onLine = slope * curX + intercept;
            curY = round(onLine);
        }
    }
    // After a slide that did not land, these say where the panel stopped, which the layout test
    // prints in its message.
    run.left = static_cast<int>(round(curX));
    run.top = static_cast<int>(round(curY));
    return run;
}

// Pins RunSlide down before the layout is judged by it: a straight drop, a sideways slide that
// hits, one that steps over its target, and a target with a fraction.
TEST(ScreenSlide, TheGamesOwnExamples) {
    const struct {
        float sx, sy, tx, ty;
        bool landed;
        int steps, left, top;
    } kCases[] = {
        {300, -500, 300, 100, true, 100, 300, 100},
        {300, -500, 150, 100, true, 75, 150, 100},
        {300, -500, 137, 100, false, 100, 100, 236},
        {300, -500, 150.5f, 100, false, 100, 200, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tx);
        const SlideRun r = RunSlide(c.sx, c.sy, c.tx, c.ty);
        EXPECT_EQ(r.landed, c.landed);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.left, c.left);
        // The row with the fractional target is compared on landing, steps and left, not on its
        // top.
        if (c.tx != 150.5f) {
            EXPECT_EQ(r.top, c.top);
        }
    }
}

// The start points stand in the table while the targets come from the layout, so moving a panel
// can break its slide. In a straight drop from -500, a Top of 100 gives a step of 6 and lands. A
// Top of 120 gives 620 / 100 = 6.2, rounded to 6, which covers 600 of the 620 pixels in 100 steps
// and stops at 100.
TEST_F(BuiltLayout, EverySlideInLandsExactlyOnTheScreensPosition) {
    // OwnLeft starts the panel at its own Left, which makes the slide a straight drop and leaves
    // the table's x unread; Fixed takes both coordinates from the table.
    enum From { Fixed, OwnLeft };
    const struct {
        const char* screen;
        From from;
        float x, y;
    } kSlides[] = {
        {"scr_exitgame", Fixed, 300, -500},      {"scr_help", Fixed, 300, -500},
        {"scr_highscore", Fixed, 300, -500},     {"scr_clear", Fixed, 300, -500},
        {"scr_change", Fixed, -500, 300},        {"scr_create", Fixed, 200, -500},
        {"scr_delete", Fixed, 200, -500},        {"scr_entername", Fixed, 200, -500},
        {"scr_options", Fixed, 300, -500},       {"scr_sound", Fixed, 300, -500},
        {"scr_graphics", Fixed, 300, -500},      {"scr_controls", Fixed, 300, -500},
        {"scr_exittomm", OwnLeft, 0, -500},      {"scr_choosedif", OwnLeft, 0, -500},
        {"scr_stagecomplete", OwnLeft, 0, -500}, {"scr_yourscoreis", OwnLeft, 0, -500},
        {"scr_sendscore", OwnLeft, 0, -500},     {"scr_ycountry", OwnLeft, 0, -500},
    };
    for (const auto& s : kSlides) {
        SCOPED_TRACE(s.screen);
        const ReadControl& panel = Control(s.screen);
        const int left = panel.Int("Left"), top = panel.Int("Top");
        const float startX = s.from == OwnLeft ? static_cast<float>(left) : s.x;
        const SlideRun r = RunSlide(startX, s.y, static_cast<float>(left), static_cast<float>(top));
        EXPECT_TRUE(r.landed) << "ran out of steps at (" << r.left << ", " << r.top << ")";
        EXPECT_EQ(r.left, left);
        EXPECT_EQ(r.top, top);
        // and the panel is on the window where it lands
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        // The window is 800 by 600; a panel may touch its edges but not cross them.
        EXPECT_LE(left + panel.Int("Width"), 800);
        EXPECT_LE(top + panel.Int("Height"), 600);
    }
}

// right and bottom are exclusive, being left + width and top + height, so rectangles that merely
// touch do not overlap: {0, 0, 20, 20} and {20, 0, 40, 20} are apart. Inside() accepts shared
// edges.
struct Rect {
    int left, top, right, bottom;
    bool Overlaps(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(const Rect& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};
// Left and Top count from the parent, so two results can be compared directly only in the same
// parent's coordinates; dx and dy shift a control into another frame.
Rect Bounds(const ReadControl& c, int dx = 0, int dy = 0) {
    const int l = c.Int("Left") + dx, t = c.Int("Top") + dy;
    return {l, t, l + c.Int("Width"), t + c.Int("Height")};
}

TEST_F(BuiltLayout, HelpScreenLeavesRoomForThePagesTextsAndExample) {
    const ReadControl& help = Control("scr_help");
    // Relative to the panel: the hero's picture from (31, 25), the example about (70, 120),
    // the title from (110, 60) and up to six lines of text from (110, 90); the star of the
    // last page from (35, 60). The widest line runs some 300 pixels.
    const Rect pageArea{20, 20, 470, 250};
    // With the area ending at (470, 250), the panel has to be at least 490 wide and 250 high.
    EXPECT_GE(help.Int("Width"), pageArea.right + 20);
    EXPECT_GE(help.Int("Height"), pageArea.bottom);
    // Direct children alone are compared, because their coordinates count from the panel just as
    // pageArea does.
    for (const ReadControl& c : help.children) {
        SCOPED_TRACE(c.Name());
        EXPECT_FALSE(Bounds(c).Overlaps(pageArea));
        EXPECT_TRUE(Bounds(c).Inside({0, 0, help.Int("Width"), help.Int("Height")}));
    }
}

// Gathers the decodable images under upper-case names, so lookups must fold the name too. An
// archive that does not open or a record that does not decode is left out without a failure; the
// tests meet the gap when they look the name up, and decide there whether it matters. A name found
// in both archives ends up with the gdata picture, which is read last.
std::map<std::string, ImageRecord> GameImages() {
    std::map<std::string, ImageRecord> images;
    for (const char* name : {"data", "gdata"}) {
        Archive a;
        if (!a.Open((kGame / "Data" / (std::string(name) + ".vrk")).string())) continue;
        for (std::size_t i = 0; i < a.Count(); ++i) {
            if (a.Record(i).kind != RecordKind::Image) continue;
            std::string bytes, why;
            ImageRecord r;
            if (a.Read(i, bytes) && DecodeImageRecord(bytes, r, why))
                images[UpperAscii(a.Record(i).key)] = r;
        }
    }
    return images;
}

TEST_F(BuiltLayout, BriefingIsATransparentFullScreenWithTheLinesInTheBubbles) {
    const ReadControl& scene = Control("scr_scene_zastavka");
    // With the scene at the window's origin, its children's coordinates are window coordinates
    // too, which the bubble check further down depends on.
    EXPECT_EQ(Bounds(scene).left, 0);
    EXPECT_EQ(Bounds(scene).top, 0);
    EXPECT_EQ(Bounds(scene).right, 800);
    EXPECT_EQ(Bounds(scene).bottom, 600);
    EXPECT_EQ(scene.Text("Image"), "");
    for (const char* fill : {"Bkgrnd", "Border"}) {
        const testing::ReadProp* p = scene.Prop(fill);
        // An absent property is a failure here, not a pass: the file has to switch both fills off
        // explicitly.
        ASSERT_NE(p, nullptr) << fill << " is left to the panel's default";
        EXPECT_EQ(p->fill.visible, 0) << fill;
    }
    for (const ReadControl& c : scene.children) {
        if (c.created != kClassButton) {
            EXPECT_EQ(c.Text("Image"), "") << c.Name() << " would cover the pictures";
        }
        // Unlike the scene itself, a child may leave Bkgrnd out; if it is stated, it must be
        // invisible.
        if (const testing::ReadProp* p = c.Prop("Bkgrnd")) {
            EXPECT_EQ(p->fill.visible, 0);
        }
    }
    // The hero's bubble is drawn at (0, 0), the general's at (300, 0); the lines keep clear of
    // the bubbles' rims.
    const auto images = GameImages();
    const struct {
        const char* image;
        int x;
        const char* lines[3];
    } kBubbles[] = {{"gszast_oblaco", 0, {"Dl_1", "Dl_2", "Dl_3"}},
                    {"gszast_oblaco_2", 300, {"Dl_4", "Dl_5", "Dl_6"}}};
    for (const auto& b : kBubbles) {
        const auto it = images.find(UpperAscii(b.image));
        // Without the picture there is no size to hold the lines against, so the bubble is
        // skipped; that counts as a failure only once the art is declared complete.
        if (it == images.end()) {
            if (assets::kArtComplete) ADD_FAILURE() << "no image " << b.image;
            continue;
        }
        // Keeps 16 pixels free at the left, top and right and 40 at the bottom. A picture 300 by
        // 120 drawn at x = 300 would give {316, 16, 584, 80}.
        const Rect inner{b.x + 16, 16, b.x + static_cast<int>(it->second.visibleWidth) - 16,
                         static_cast<int>(it->second.visibleHeight) - 40};
        for (const char* line : b.lines) {
            const ReadControl& label = Control(line);
            EXPECT_TRUE(Bounds(label).Inside(inner)) << line << " leaves " << b.image;
            // The lines start empty because their text is written at run time;
            // EveryTextFitsItsControl measures them with sample texts.
            EXPECT_EQ(label.Text("Text"), "");
        }
    }
}

TEST_F(BuiltLayout, VictoryScreenShowsTheVictoryPictureOverTheWholeWindow) {
    const ReadControl& v = Control("scr_scene_victory");
    EXPECT_EQ(Bounds(v).left, 0);
    EXPECT_EQ(Bounds(v).top, 0);
    EXPECT_EQ(Bounds(v).right, 800);
    EXPECT_EQ(Bounds(v).bottom, 600);
    // That the picture exists and matches the control's 800 by 600 is left to the next test, which
    // covers all controls.
    EXPECT_EQ(v.Text("Image"), "scr_scene_victory");
}

TEST_F(BuiltLayout, EveryPictureIsInTheArchivesInTheSizeOfItsControl) {
    const auto images = GameImages();
    std::function<void(const ReadControl&)> walk = [&](const ReadControl& c) {
        const std::string image = c.Text("Image");
        if (!image.empty()) {
            SCOPED_TRACE(c.Name() + " draws " + image);
            const auto it = images.find(UpperAscii(image));
            if (it != images.end()) {
                const ImageRecord& r = it->second;
                EXPECT_EQ(static_cast<int>(r.visibleWidth), c.Int("Width"));
                EXPECT_EQ(static_cast<int>(r.visibleHeight), c.Int("Height"));
                // Pattern indexes start at 0, so index 3 needs four patterns. A button is held to
                // the highest index it names: glyphs 0, 1 and 2 need three.
                int patterns = 1 + c.Int("Pattern");
                if (c.created == kClassButton) {
                    for (const char* glyph : {"NormalGlyph", "ClickedGlyph", "DisabledGlyph"})
                        patterns = std::max(patterns, 1 + c.Int(glyph));
                    // tabs and toggles show patterns 0 and 1 whatever the file says
                    if (c.Int("NormalGlyph") == c.Int("ClickedGlyph"))
                        patterns = std::max(patterns, 2);
                    // Has to follow the rules above, since it replaces their result: one pattern
                    // is enough for the logo, whatever its glyphs say.
                    if (SameTextAscii(c.Name(), "b_mainmenu_logo")) patterns = 1;
                }
                if (c.created == kClassGauge) patterns = 2;
                EXPECT_GE(static_cast<int>(r.patternCount), patterns);
            } else if (image.rfind("gui_", 0) == 0 || assets::kArtComplete) {
                ADD_FAILURE() << "no such image";
            }
        }
        for (const ReadControl& child : c.children) walk(child);
    };
    for (const ReadControl& s : read_.screens) walk(s);
}

// Text widths from the built fonts, as the GUI draws them: the advances plus the letter
// spacing, at the font's scale.
class FontMetrics {
  public:
    FontMetrics() {
        for (const char* archive : {"data", "gdata", "data1"})
            for (const assets::FontNeed& f : assets::kFonts) {
                if (std::string(f.archive) != archive) continue;
                std::string bytes, why;
                FontRecord r;
                const bool ok =
                    testing::ReadRecord(kGame / "Data" / (std::string(archive) + ".vrk"), f.name,
                                        bytes) &&
                    DecodeFontRecord(bytes, r, why);
                // A font that cannot be read still takes its slot, as an empty one; leaving it out
                // would shift the index of those after it.
                fonts_.push_back(ok ? std::optional<FontRecord>(r) : std::nullopt);
            }
    }
    // Null for an index out of range and for a font that was not read. The pointer leads into
    // fonts_, so it lasts as long as this object.
    const FontRecord* At(int index) const {
        return index >= 0 && index < static_cast<int>(fonts_.size()) && fonts_[index]
                   ? &*fonts_[index]
                   : nullptr;
    }
    // The bytes are taken as unsigned, as Cyrillic letters lie above 127 and would otherwise give
    // negative indexes. Spacing is added after the last letter too: advances 10 and 8 with spacing
    // 1 at scale 0.5 give (11 + 9) * 0.5 = 10.
    static double Width(const FontRecord& f, const testing::ReadFont& font, std::string_view s) {
        double w = 0;
        for (unsigned char ch : s) w += f.glyphs[ch].advance + font.spacing;
        return w * font.scale;
    }

  private:
    std::vector<std::optional<FontRecord>> fonts_;
};

TEST_F(BuiltLayout, EveryTextFitsItsControl) {
    const FontMetrics metrics;
    // Texts the game writes into controls, at their longest.
    const std::multimap<std::string, std::string> kRuntime = {
        {"hello", cp1251("Привет, Константин!")},
        {"b_zastavka_skip", cp1251("Играть")},
        {"Dl_1", cp1251("Мы удержали позиции на берегу")},
        {"Dl_2", cp1251("лесу, неподалеку от города.")},
        {"Dl_3", cp1251("вражеской территории.")},
        {"Dl_4", cp1251("Враг окружен со всех сторон!")},
        {"Dl_5", cp1251("Мы атакуем их на рассвете!")},
        {"Dl_6", cp1251("Они будут биться до последнего!")},
        {"sc_score", "9999999"},
        {"yourscore", "9999999"},
        {"score1", "9999999"},
        {"name1", cp1251("Константин Иван")},
        {"spec1", "PageDown"},
    };
    std::function<void(const ReadControl&)> walk = [&](const ReadControl& c) {
        std::vector<std::string> texts;
        for (const char* p : {"Text", "Caption"})
            if (!c.Text(p).empty()) texts.push_back(c.Text(p));
        for (auto [it, end] = kRuntime.equal_range(c.Name()); it != end; ++it)
            texts.push_back(it->second);
        const testing::ReadProp* font = c.Prop("Font");
        // A control with text but no Font property of its own is not measured.
        if (!texts.empty() && font) {
            const FontRecord* f = metrics.At(font->font.index);
            ASSERT_NE(f, nullptr) << c.Name() << ": font " << font->font.index;
            // Margins on both sides and 4 more pixels are taken off: a control 200 wide with
            // Margin 5 leaves 186.
            const double room = c.Int("Width") - 2.0 * c.Int("Margin") - 4;
            for (const std::string& t : texts) {
                EXPECT_LE(FontMetrics::Width(*f, font->font, t), room)
                    << c.Name() << ": \"" << Utf8FromCp1251(t) << "\"";
            }
            // The line may exceed the control's height by up to 2 pixels, so a 24-pixel line
            // passes in a control 22 high.
            EXPECT_LE(f->lineHeight * font->font.scale, c.Int("Height") + 2.0) << c.Name();
        }
        for (const ReadControl& child : c.children) walk(child);
    };
    for (const ReadControl& s : read_.screens) walk(s);
}

TEST_F(BuiltLayout, ChildrenStayInsideTheirScreen) {
    for (const ReadControl& s : read_.screens) {
        // Starts at (0, 0) whatever the screen's own position, because the children's coordinates
        // count from the screen's corner.
        const Rect inside{0, 0, s.Int("Width"), s.Int("Height")};
        for (const ReadControl& c : s.children)
            EXPECT_TRUE(Bounds(c).Inside(inside)) << s.Name() << " / " << c.Name();
    }
}

}  // namespace
}  // namespace rz
