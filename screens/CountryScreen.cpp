/*
 * Asks for the player's country before the score is sent. The edit box starts with the stored
 * country, and each update allows going on only while the text holds something besides spaces. The
 * next button or Enter starts choice 1, which leads to gsSendScore.
 */
#include "screens/CountryScreen.h"

#include <string>
#include <string_view>

#include "screens/GuiEdit.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_ycountry";
constexpr const char* kEdit = "e_ycountry";
constexpr const char* kNext = "b_ycountry_next";
constexpr float kInY = -500, kOutY = 700;
constexpr int kVkReturn = 13;

// The text without the blanks around it (only the space counts as blank).
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all-space text has no first character to keep, and substr would throw on npos.
    if (first == std::string_view::npos) return {};
    // For "  Peru " first is 2 and the last non-blank is 5, so the length is 5 - 2 + 1 = 4.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

void EnterCountry(TForm1& form) {
    ShowScreen(form, gsCountry, kPanel);
    TGuiEdit& edit = ControlAs<TGuiEdit>(form, kEdit);
    edit.SetText(form.G.Country);
    TGuiControl& next = Control(form, kNext);
    next.Enabled = false;
    next.Visible = true;
    edit.SetFocus();
    // The panel's own Left is the horizontal position here, so only the vertical one is special to
    // the slide.
    SlideIn(form, kPanel, static_cast<float>(Control(form, kPanel).Left), kInY);
}

void UpdateCountry(TForm1& form) {
    SlideStep(form, kPanel);
    const bool typed = !TrimBlanks(ControlAs<TGuiEdit>(form, kEdit).Text).empty();
    Control(form, kNext).Enabled = typed;
    // Enter calls the handler directly, so it has to check the text itself.
    if (form.KeyReleased[kVkReturn] && typed) b_ycountry_nextClick(form);
    form.Keyboard.Update();
    RenderScreen(form, gsCountry);
    if (ChoiceDone(form, kPanel, 1)) {
        form.LeaveState(gsCountry);
        form.EnterState(gsSendScore);
    }
}

void LeaveCountry(TForm1& form) {
    // Stored as typed, blanks and all, and kept at once.
    const std::string& typed = ControlAs<TGuiEdit>(form, kEdit).Text;
    // Compared before the assignment below, which would make the two equal and the save never
    // happen.
    const bool changed = typed != form.G.Country;
    form.G.Country = typed;
    HideScreen(form, kPanel);
    if (changed) form.SaveConfig();
}

void b_ycountry_nextClick(TForm1& form) {
    ChoiceClick(form, kPanel, 1, static_cast<float>(Control(form, kPanel).Left), kOutY);
}

}  // namespace rz
