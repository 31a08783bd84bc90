// What the GUI controls draw: text placement and colours, button states, clipping.

#include <gtest/gtest.h>

#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeFonts.h"
#include "platform/fake/FakeImages.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"

namespace rz {
namespace {

// A canvas that keeps the clip in force at each primitive.
class ClipCanvas : public FakeCanvas {
  public:
    // The clip has to be read during the call, because it is back to the whole canvas once drawing
    // ends.
    void FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) override {
        clips.push_back(ClipRect());
        FakeCanvas::FillQuad(dst, colors, effect);
    }
    std::vector<IntRect> clips;
};

// The root holds pointers to the canvas, fonts and images, so they are declared before it and
// outlive it. The panel covers 100,50 to 500,350.
struct Screen {
    ClipCanvas canvas;
    FakeFontList fonts;
    FakeImageList images;
    TGuiBase root{TGuiContext{&canvas, &fonts, &images, nullptr}};
    TGuiForm* panel = new TGuiForm(&root);
    Screen() {
        // Fonts are numbered in the order added: "small" is 0, with letters 10 wide and 20 high,
        // and "big" is 1.
        fonts.Add("small", 10, 20);
        fonts.Add("big", 20, 40);
        images.Add("gui_button", 120, 40, 3);
        panel->Left = 100;
        panel->Top = 50;
        panel->Width = 400;
        panel->Height = 300;
    }
};

TEST(GuiDrawing, LabelsAlignTheirShadedText) {
    // The label spans 100 + 10 = 110 to 310 and "abcd" is 4 * 10 = 40 wide, so the text starts at
    // 110, 190 or 270.
    const struct {
        Alignment align;
        float x;
    } cases[] = {{Alignment::Left, 110},
                 {Alignment::Center, 110 + (200 - 40) / 2},
                 {Alignment::Right, 310 - 40}};
    for (const auto& c : cases) {
        Screen s;
        auto* label = new TGuiLabel(s.panel);
        label->Left = 10;
        label->Top = 10;
        label->Width = 200;
        label->Height = 40;
        label->Text = "abcd";
        label->Alignment = c.align;
        // In order: font index, top colour, bottom colour, scale, effect and letter spacing.
        label->Font = {0, 0xFF0000FF, 0xFF00FF00, 1.0, kFontShadow, 0};
        s.root.Draw();
        ASSERT_EQ(s.fonts.texts.size(), 2u);
        // The shadow first, below and right of the letters, then the letters top to bottom.
        EXPECT_GT(s.fonts.texts[0].x, s.fonts.texts[1].x);
        // The top byte is the alpha; the shadow has the same one at top and bottom.
        EXPECT_EQ(s.fonts.texts[0].color >> 24, s.fonts.texts[0].bottom >> 24);
        EXPECT_EQ(s.fonts.texts[1].x, c.x);
        // The label's top is 50 + 10 = 60, and 20-high letters centred in its 40 leave 10 above.
        EXPECT_EQ(s.fonts.texts[1].y, 60 + 10);
        EXPECT_EQ(s.fonts.texts[1].color, 0xFF0000FFu);
        EXPECT_EQ(s.fonts.texts[1].bottom, 0xFF00FF00u);
    }
}

TEST(GuiDrawing, ScaleAndSpacingWidenTheText) {
    Screen s;
    auto* label = new TGuiLabel(s.panel);
    label->Width = 200;
    label->Height = 40;
    label->Text = "ab";
    label->Alignment = Alignment::Right;
    label->Font = {0, 0xFFFFFFFF, 0xFFFFFFFF, 2.0, 0, 3};
    s.root.Draw();
    // Letters one by one, each 20 wide at scale 2 plus 6 of spacing; the last one's spacing
    // does not count for the alignment.
    ASSERT_EQ(s.fonts.texts.size(), 2u);
    // The label ends at 300. The text is 20 + 6 + 20 = 46 wide, so the letters start at 254 and
    // 280.
    EXPECT_EQ(s.fonts.texts[0].x, 300 - 46);
    EXPECT_EQ(s.fonts.texts[1].x, 300 - 46 + 26);
    // The font object is shared through the list, so a scale left on it would carry over to later
    // text.
    EXPECT_EQ(s.fonts.At(0)->Scale(), 1.0f) << "the font's own scale comes back";
}

TEST(GuiDrawing, ButtonsShowTheirState) {
    // Being disabled wins over the pointer, and a pressed button shows its clicked glyph only
    // while the pointer is on it.
    const struct {
        const char* what;
        bool enabled, hover, pressed;
        int glyph;
        int font;
    } cases[] = {
        {"normal", true, false, false, 0, 0},
        {"under the pointer", true, true, false, 0, 1},
        {"pressed", true, true, true, 1, 1},
        {"pressed, pointer moved off", true, false, true, 0, 0},
        {"disabled", false, true, false, 2, 2},
    };
    for (const auto& c : cases) {
        Screen s;
        // These become fonts 2 and 3, after the two that Screen adds.
        s.fonts.Add("hover");
        s.fonts.Add("disabled");
        auto* b = new TGuiButton(s.panel);
        b->Width = 120;
        b->Height = 40;
        b->Image = "gui_button";
        b->NormalGlyph = 0;
        b->ClickedGlyph = 1;
        b->DisabledGlyph = 2;
        b->Caption = "Go";
        b->Font.Index = 0;
        b->HoverFont.Index = 2;
        b->DisabledFont.Index = 3;
        b->Enabled = c.enabled;
        // The press comes before the move, so that "moved off" starts with a press on the button
        // at 100,50 to 220,90. No release follows, which keeps it pressed while drawing.
        if (c.pressed) s.root.MouseDown(0, 110, 60);
        s.root.MouseMove(c.hover ? 110 : 10, c.hover ? 60 : 10);
        s.root.Draw();
        ASSERT_EQ(s.canvas.calls.size(), 1u) << c.what;
        EXPECT_EQ(s.canvas.calls[0].image, "gui_button") << c.what;
        EXPECT_EQ(s.canvas.calls[0].pattern, c.glyph) << c.what;
        ASSERT_EQ(s.fonts.texts.size(), 1u) << c.what;
        // Indexed by the table's font column, not by font number: 1 is "hover", which is font 2 in
        // the list.
        const char* names[] = {"small", "hover", "disabled"};
        EXPECT_EQ(s.fonts.texts[0].font, names[c.font]) << c.what;
        EXPECT_EQ(s.fonts.texts[0].x, 100 + (120 - 20) / 2) << c.what;
    }
}

TEST(GuiDrawing, ControlsAreClippedToWhatTheirParentsShow) {
    Screen s;
    // On screen it spans 450,30 to 550,130; the panel cuts the top at 50 and the right side at
    // 500.
    auto* inner = new TGuiForm(s.panel);
    inner->Left = 350;  // sticks out of the 400-wide panel
    inner->Top = -20;
    inner->Width = 100;
    inner->Height = 100;
    inner->Bkgrnd = {{0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}, true};
    auto* hidden = new TGuiForm(s.panel);
    hidden->Visible = false;
    hidden->Bkgrnd = inner->Bkgrnd;
    s.root.Draw();
    // The panel has no background set and the hidden form must not draw, so the one fill is
    // inner's.
    ASSERT_EQ(s.canvas.clips.size(), 1u);
    const IntRect r = s.canvas.clips[0];
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
              (std::vector<int>{450, 50, 500, 130}));
    // The clip must be whole again after drawing, or the next user of the canvas would be cut to a
    // control's rectangle.
    const IntRect after = s.canvas.ClipRect();
    EXPECT_EQ((std::vector<int>{after.Left, after.Top, after.Right, after.Bottom}),
              (std::vector<int>{0, 0, 800, 600}));
}

TEST(GuiDrawing, ChildrenAtTheFrontAreDrawnLast) {
    Screen s;
    s.images.Add("under", 10, 10);
    s.images.Add("over", 10, 10);
    // Made first and therefore in front, so it is drawn last and covers the other.
    auto* over = new TGuiPaint(s.panel);
    over->Image = "over";
    auto* under = new TGuiPaint(s.panel);
    under->Image = "under";
    s.root.Draw();
    EXPECT_EQ(s.canvas.ImagesDrawn(), (std::vector<std::string>{"under", "over"}));
    under->BringToFront();
    // The canvas keeps adding to its calls, so the first drawing's images would otherwise stand
    // before the second's.
    s.canvas.calls.clear();
    s.root.Draw();
    EXPECT_EQ(s.canvas.ImagesDrawn(), (std::vector<std::string>{"over", "under"}));
}

}  // namespace
}  // namespace rz
