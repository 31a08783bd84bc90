#pragma once
// The screen slides: a panel of the layout, found by name, moved along the one running slide
// (shell/Slide.h). The screens pick the points and when to step and reset.

#include <string>

#include "shell/Slide.h"

namespace rz {

class TForm1;

// The panel is looked up by name at every call (a missing one throws, naming it).
// SlideFrom also remembers the panel's layout position for SlideReset.
void SlideFrom(TForm1& f, const std::string& panel, float startX, float startY, float targetX,
               float targetY);
void SlideTo(TForm1& f, const std::string& panel, float startX, float startY, float targetX,
             float targetY);
void SlideStep(TForm1& f, const std::string& panel);
void SlideReset(TForm1& f, const std::string& panel);

// Notes where every control of the loaded layout stands, once the layout is loaded: the
// places the screens' slide-ins end at, however a panel was left.
void KeepLayoutPlaces(TForm1& f);
// The control's place in the layout as loaded; throws naming it when none was kept.
TLayoutPlace LayoutPlace(const TForm1& f, const std::string& name);

}  // namespace rz
