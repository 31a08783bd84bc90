#include "screens/HelpScreen.h"

#include "gameplay/Help_Sprite.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"
#include "sprites/SpriteEngine.h"

namespace rz {

namespace {
constexpr const char* kPanel = "scr_help";
constexpr int kVkEscape = 27;
constexpr int kHelpPages = 19;
}  // namespace

void EnterHelp(TForm1& f) {
    ShowScreen(f, gsHelp, kPanel);
    SlideIn(f, kPanel, 300, -500);
    f.HelpPage = 0;
    f.HelpPageCount = kHelpPages;
    // Placed from the panel's slide-in start, it follows the panel from there.
    f.G.HelpSprite = new THelp_Sprite(f.SpriteEngine.get(), 0);
}

void UpdateHelp(TForm1& f) {
    SlideStep(f, kPanel);
    RenderScreen(f, gsHelp);
    if (f.KeyReleased[kVkEscape]) b_help_backClick(f);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsHelp);
        f.EnterState(gsMainMenu);
    }
}

void LeaveHelp(TForm1& f) {
    // Whichever way help is left, no example or text of it stays on the next screen.
    if (f.G.HelpSprite) f.G.HelpSprite->Dead();
    f.G.HelpSprite = nullptr;
    HideScreen(f, kPanel);
}

void b_help_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, -500, 300);
}

// The pages do not wrap: past either end the click plays and the same page stays.
void b_help_nextClick(TForm1& f) {
    f.PlaySound("check");
    if (f.HelpPage < f.HelpPageCount - 1) ++f.HelpPage;
    if (f.G.HelpSprite) f.G.HelpSprite->SetPage(f.HelpPage);
}

void b_help_previousClick(TForm1& f) {
    f.PlaySound("check");
    if (f.HelpPage > 0) --f.HelpPage;
    if (f.G.HelpSprite) f.G.HelpSprite->SetPage(f.HelpPage);
}

}  // namespace rz
