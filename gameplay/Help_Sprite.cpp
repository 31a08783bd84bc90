/*
 * Shows the animated example of one help page and draws that page's title and text. SetPage takes
 * the picture, scale and speed from kExamples, using the page number as the index. DoMove then
 * reads the panel's place each tick, draws the texts, places the picture by it and lets the base
 * class advance the animation.
 */
#include "gameplay/Help_Sprite.h"

#include <array>

#include "gameplay/GameAccess.h"
#include "platform/gui/GuiControl.h"
#include "shell/LayoutControls.h"
#include "shell/List_Strings.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_help";
constexpr const char* kFont = "PumpDemiBoldLet";
constexpr Color kTitleColour = 0xFF10DDBD;
constexpr Color kBodyColour = 0xFCA6F5FB;
constexpr std::int32_t kAboutPage = 18;
constexpr std::int32_t kMushroomPage = 8;

struct Example {
    const char* Image;  // nullptr: one of the mushrooms, at random
    float Scale;
    float AnimSpeed;
};

// The order is the page order, and kMushroomPage and kAboutPage point into it: entry 8 is the one
// without an image and entry 18 is the last. Moving entries means adjusting both constants.
constexpr std::array<Example, 19> kExamples = {{
    {"vostrik_diwet", 1.0f, 0.005f}, {"nemec_1_left", 0.7f, 0.05f},  {"nemec_2_right", 0.7f, 0.05f},
    {"nemec_3_bomba", 0.7f, 0.05f},  {"nemec_4_right", 0.7f, 0.05f}, {"nemec_5", 0.7f, 0.05f},
    {"nemec_6", 0.7f, 0.05f},        {"nemec_7_ogon", 0.7f, 0.02f},  {nullptr, 0.7f, 0.005f},
    {"bonus_7", 0.7f, 0.05f},        {"bonus_x5", 0.7f, 0.05f},      {"bonus_zamedl", 0.7f, 0.05f},
    {"bonus_rocket", 0.7f, 0.05f},   {"bonus_4", 0.7f, 0.05f},       {"bonus_gun", 0.7f, 0.05f},
    {"bonus_magnit", 0.7f, 0.05f},   {"bonus_gr_plus", 0.7f, 0.05f}, {"bonus_lopata", 0.7f, 0.05f},
    {"zvezda", 0.5f, 0.05f},
}};

constexpr std::array<const char*, 5> kMushrooms = {"grib_1", "grib_2", "grib_3", "grib_4",
                                                   "grib_5"};

// Where the help panel stands now: the example and its texts follow it.
struct PanelAt {
    float Left, Top;
};
PanelAt HelpPanel(TForm1& form) {
    const TGuiControl& c = Control(form, kPanel);
    return {static_cast<float>(c.Left), static_cast<float>(c.Top)};
}

}  // namespace

THelp_Sprite::THelp_Sprite(TSpriteEngine* engine, std::int32_t page) : TAnimatedSprite(engine) {
    SetName("help");
    SetPage(page);
    CenterDrawOffsets(this);
    ScaleX = 1.0f;
    ScaleY = 1.0f;
    const PanelAt panel = HelpPanel(FormOf(this));
    X = panel.Left + 70;
    Y = panel.Top + 120;
}

void THelp_Sprite::SetPage(std::int32_t page) {
    Page = page;
    AnimSpeed = 0.05f;
    // A page outside the table skips this block: the picture and scale stay, but the speed is back
    // at 0.05 and the animation is still set up again below.
    if (page >= 0 && page < static_cast<std::int32_t>(kExamples.size())) {
        const Example& e = kExamples[static_cast<std::size_t>(page)];
        if (e.Image) {
            SetImageName(e.Image);
        } else {
            // The pick uses the same Random as the game objects, and page 8 is the only one that
            // draws from it.
            SetImageName(kMushrooms[static_cast<std::size_t>(
                Random(this, static_cast<std::int32_t>(kMushrooms.size())))]);
        }
        ScaleX = ScaleY = e.Scale;
        AnimSpeed = e.AnimSpeed;
        // Each mushroom starts from its first frame; the others go on where the last page was.
        if (page == kMushroomPage) AnimPos = 0;
    }
    // The visible size, so the picture is centred on X, Y whatever margin its cells have.
    CenterDrawOffsets(this);
    // This has to follow the choice of image, because the pattern count is looked up by ImageName.
    SetAnim(ImageName, 0, PatternCount(this, ImageName), AnimSpeed, true, false, true, 0);
}

void THelp_Sprite::DoMove(float Delta) {
    TForm1& form = FormOf(this);
    const PanelAt panel = HelpPanel(form);
    form.BuildHelpText();
    // Unless both sets of lines exist no text is drawn, yet the picture is still placed and
    // animated.
    if (form.G.HelpTitleLines && form.G.HelpBodyLines) {
        const bool about = Page == kAboutPage;
        DrawTextLines(form.Fonts, kFont, kAlignLeft, panel.Left + (about ? 100 : 110),
                      panel.Top + 60, 0, kTitleColour, *form.G.HelpTitleLines);
        DrawTextLines(form.Fonts, kFont, about ? kAlignCenter : kAlignLeft,
                      panel.Left + (about ? 60 : 110), panel.Top + 90, 0, kBodyColour,
                      *form.G.HelpBodyLines);
    }
    if (Page == 0) {
        X = panel.Left + 70;
        Y = panel.Top + 100;
        // The hero himself beside his crouching example.
        form.MyCanvas.Draw(form.Images.Find("vostrik"), 1, X - 39, Y - 75, fxBlend);
    } else if (Page >= 1 && Page < kAboutPage) {
        X = panel.Left + 70;
        Y = panel.Top + 120;
    } else if (Page == kAboutPage) {
        // X, Y is the picture's middle, so half its scaled size is added to hold the left edge 35
        // pixels into the panel. A pattern 100 wide at scale 0.5 gives Left + 35 + 25.
        X = panel.Left + 35 + static_cast<float>(GetPatternWidth()) * ScaleX / 2;
        Y = panel.Top + 60 + static_cast<float>(GetPatternHeight()) * ScaleY / 2;
    }
    TAnimatedSprite::DoMove(Delta);
}

}  // namespace rz
