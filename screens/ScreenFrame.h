#pragma once
// What every menu screen shares: its controls by name, showing and hiding its panel, the
// slide-in, the frame with the menus' background, the choice flags and the sliding buttons.

#include <string>

#include "platform/gui/GuiControl.h"
#include "shell/GameState.h"
#include "shell/LayoutControls.h"

namespace rz {

class TForm1;

// Enter steps 1-3 of a sliding screen: GameState := state; show the panel and bring it to the
// front; clear the four choice flags. The caller then fills its controls and calls SlideIn.
void ShowScreen(TForm1& f, TGameState state, const std::string& panel);
// SlideFrom the start point to the panel's place in the layout as loaded, wherever it stands.
void SlideIn(TForm1& f, const std::string& panel, float startX, float startY);
// The states whose update draws "back" itself as the bottom layer of the frame.
bool DrawsMenuBackground(int state);
// Draws "back" when the state is one of those, then the frame (Render, GUI update, Flip).
void RenderScreen(TForm1& f, TGameState state);
// True, after SlideReset(panel), when choice k was made and the slide has finished; the caller
// then leaves its state and enters the next.
bool ChoiceDone(TForm1& f, const std::string& panel, int k);
// Leave handler: hide the panel and send it to the back.
void HideScreen(TForm1& f, const std::string& panel);
// A sliding screen's button: "check" unless silent, choice k, and the slide-out from where
// the panel stands now to the out point.
void ChoiceClick(TForm1& f, const std::string& panel, int k, float outX, float outY,
                 bool silent = false);

}  // namespace rz
