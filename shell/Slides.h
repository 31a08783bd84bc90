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

}  // namespace rz
