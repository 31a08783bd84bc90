#include "shell/Slides.h"

#include "platform/gui/GuiControl.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {

void Place(TGuiControl& c, const TSlide& s) {
    c.Left = s.Left();
    c.Top = s.Top();
}

}  // namespace

void SlideFrom(TForm1& f, const std::string& panel, float startX, float startY, float targetX,
               float targetY) {
    TGuiControl& c = Control(f, panel);
    TSlide& s = f.G.Slide;
    // Read before the panel moves: this is where SlideReset puts it back.
    s.SlideHomeLeft = c.Left;
    s.SlideHomeTop = c.Top;
    s.HomePanel = panel;
    s.Start(startX, startY, targetX, targetY);
    Place(c, s);
}

void SlideTo(TForm1& f, const std::string& panel, float startX, float startY, float targetX,
             float targetY) {
    TGuiControl& c = Control(f, panel);
    TSlide& s = f.G.Slide;
    s.Start(startX, startY, targetX, targetY);
    Place(c, s);
}

void SlideStep(TForm1& f, const std::string& panel) {
    TGuiControl& c = Control(f, panel);
    if (f.G.Slide.Step()) Place(c, f.G.Slide);
}

void SlideReset(TForm1& f, const std::string& panel) {
    TGuiControl& c = Control(f, panel);
    c.Left = f.G.Slide.SlideHomeLeft;
    c.Top = f.G.Slide.SlideHomeTop;
}

}  // namespace rz
