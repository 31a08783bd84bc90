#include "screens/ScreenFrame.h"

#include <algorithm>
#include <array>

#include "platform/Text.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

void ShowScreen(TForm1& f, TGameState state, const std::string& panel) {
    f.G.GameState = state;
    TGuiControl& c = Control(f, panel);
    c.Visible = true;
    c.BringToFront();
    std::fill(f.G.ScreenChoice.begin(), f.G.ScreenChoice.end(), false);
}

void SlideIn(TForm1& f, const std::string& panel, float startX, float startY) {
    // Its place in the layout, not where it stands: a panel entered again while still out of
    // place (its last slide cut off) would otherwise keep that wrong place for good.
    const TLayoutPlace home = LayoutPlace(f, panel);
    TGuiControl& c = Control(f, panel);
    c.Left = home.Left;
    c.Top = home.Top;
    SlideFrom(f, panel, startX, startY, static_cast<float>(home.Left),
              static_cast<float>(home.Top));
}

bool DrawsMenuBackground(int state) {
    static constexpr std::array<int, 12> kStates = {
        gsNameEntry,        gsHelp,           gsOptions,      gsClearScores,  gsExitGame,
        gsChooseDifficulty, gsCreatePlayer,   gsChangePlayer, gsDeletePlayer, gsSoundOptions,
        gsGraphicsOptions,  gsControlsOptions};
    return std::find(kStates.begin(), kStates.end(), state) != kStates.end();
}

void RenderScreen(TForm1& f, TGameState state) {
    // Drawn before Render, so it is the bottom layer of the frame.
    if (DrawsMenuBackground(state)) f.MyCanvas.Draw(f.Images.Find("back"), 0, 0, 0, fxCopy);
    f.RenderFrame();
}

bool ChoiceDone(TForm1& f, const std::string& panel, int k) {
    if (k < 1 || k > 4 || !f.G.ScreenChoice[static_cast<std::size_t>(k)] ||
        !f.G.Slide.SlideFinished)
        return false;
    SlideReset(f, panel);
    return true;
}

void HideScreen(TForm1& f, const std::string& panel) {
    // A screen left in mid-slide (a close request) goes back to its layout position too, or
    // its next slide-in would end where this one was cut off.
    if (SameTextAscii(f.G.Slide.HomePanel, panel)) SlideReset(f, panel);
    TGuiControl& c = Control(f, panel);
    c.Visible = false;
    c.SendToBack();
}

void ChoiceClick(TForm1& f, const std::string& panel, int k, float outX, float outY, bool silent) {
    if (!silent) f.PlaySound("check");
    if (k >= 1 && k <= 4) f.G.ScreenChoice[static_cast<std::size_t>(k)] = true;
    const TGuiControl& c = Control(f, panel);
    SlideTo(f, panel, static_cast<float>(c.Left), static_cast<float>(c.Top), outX, outY);
}

}  // namespace rz
