#include "screens/GraphicsOptions.h"

#include <cmath>

#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_graphics";
constexpr float kOutX = -500, kOutY = 300;

// A toggle's picture: pattern 0 when the option is on, 1 when it is off, whatever the
// button's own state.
void ShowToggle(TForm1& f, const char* button, bool on) {
    auto& b = ControlAs<TGuiButton>(f, button, "TGuiButton");
    const std::int32_t glyph = on ? 0 : 1;
    b.NormalGlyph = b.ClickedGlyph = b.DisabledGlyph = glyph;
}

}  // namespace

void EnterGraphicsOptions(TForm1& f) {
    ShowScreen(f, gsGraphicsOptions, kPanel);
    ShowToggle(f, "b_fullscreen", f.G.FullScreen);
    ShowToggle(f, "b_antialias", f.G.Antialias);
    SlideIn(f, kPanel, 300, -500);
}

void UpdateGraphicsOptions(TForm1& f) {
    SlideStep(f, kPanel);
    if (f.KeyReleased[27]) b_graphics_backClick(f);
    RenderScreen(f, gsGraphicsOptions);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsGraphicsOptions);
        f.EnterState(gsOptions);
    }
}

void LeaveGraphicsOptions(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_graphics_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_fullscreenClick(TForm1& f) {
    f.PlaySound("check");
    f.Device.SetWindowed(!f.Device.Windowed());
    IWindow& window = *f.P.window;
    if (f.Device.Windowed()) {
        // Back in a window: centred on the screen, as at start-up.
        const double left = window.ScreenWidth() / 2.0 - window.OuterWidth() / 2.0;
        const double top = window.ScreenHeight() / 2.0 - window.OuterHeight() / 2.0;
        window.SetPosition(static_cast<int>(std::nearbyint(left)),
                           static_cast<int>(std::nearbyint(top)));
    } else {
        window.SetPosition(0, 0);
    }
    f.G.FullScreen = !f.Device.Windowed();
    ShowToggle(f, "b_fullscreen", f.G.FullScreen);
}

void b_antialiasClick(TForm1& f) {
    f.PlaySound("check");
    // The canvas's own flag is flipped, whatever the stored option said.
    f.MyCanvas.SetAntialias(!f.MyCanvas.Antialias());
    f.G.Antialias = f.MyCanvas.Antialias();
    ShowToggle(f, "b_antialias", f.G.Antialias);
}

}  // namespace rz
