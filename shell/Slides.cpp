/*
 * Moves layout panels along the one slide state in G.Slide, copying its current point into the
 * control. SlideFrom or SlideTo starts a slide, SlideStep advances it, and SlideReset returns the
 * panel to the home that only SlideFrom records. KeepLayoutPlaces fills a separate map, which
 * LayoutPlace needs filled before it is asked.
 */
#include "shell/Slides.h"

#include <stdexcept>

#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiControl.h"
#include "shell/Form1.h"
#include "shell/LayoutControls.h"

namespace rz {

namespace {

void Place(TGuiControl& c, const TSlide& s) {
    c.Left = s.Left();
    c.Top = s.Top();
}

// Depth-first in child order, the first of a name kept, as the controls are found by name.
void Keep(std::map<std::string, TLayoutPlace>& places, const TGuiControl& c) {
    // An unnamed control gets no entry, but its children are still visited.
    if (!c.Name.empty()) places.try_emplace(UpperAscii(c.Name), TLayoutPlace{c.Left, c.Top});
    for (const TGuiControl* child : c.Children()) Keep(places, *child);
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

// Leaves the recorded home alone, so SlideReset after this still uses the position from the last
// SlideFrom.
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

// The slide holds a single home, so panel must be the one last given to SlideFrom.
void SlideReset(TForm1& f, const std::string& panel) {
    TGuiControl& c = Control(f, panel);
    c.Left = f.G.Slide.SlideHomeLeft;
    c.Top = f.G.Slide.SlideHomeTop;
}

void KeepLayoutPlaces(TForm1& f) {
    // Emptied first because try_emplace would otherwise keep the places of an earlier layout.
    f.LayoutPlaces.clear();
    if (const auto* root = dynamic_cast<const TGuiBase*>(f.GuiBase)) Keep(f.LayoutPlaces, *root);
}

TLayoutPlace LayoutPlace(const TForm1& f, const std::string& name) {
    const auto it = f.LayoutPlaces.find(UpperAscii(name));
    if (it == f.LayoutPlaces.end())
        throw std::runtime_error(std::string(kLayoutFile) + ": no layout place kept for \"" + name +
                                 "\"");
    return it->second;
}

}  // namespace rz
