/*
 * Plays the logo intro by counting ticks in FrameCounter, then chooses the next state. EnterIntro
 * zeroes the counter and makes the sprite, UpdateIntro adjusts its alpha, draws and advances the
 * counter, and LeaveIntro drops the sprite. Without a sprite engine there is no logo, but the
 * timing is unchanged.
 */
#include "screens/IntroScreen.h"

#include "screens/MenuSprite.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "sprites/SpriteEngine.h"

namespace rz {

namespace {

constexpr int kFadeInFrom = 30, kFadeInTo = 115;     // exclusive bounds: 84 ticks of +3
constexpr int kFadeOutFrom = 352, kFadeOutTo = 480;  // 2 a tick, gone by 478
constexpr int kIntroTicks = 490;

}  // namespace

void EnterIntro(TForm1& f) {
    f.G.GameState = gsIntro;
    f.FrameCounter = 0;
    f.Logo = f.SpriteEngine ? new TMenuSprite(f.SpriteEngine.get(), "logo", 400, 300) : nullptr;
}

void UpdateIntro(TForm1& f) {
    const int n = f.FrameCounter;
    if (f.Logo) {
        if (n > kFadeInFrom && n < kFadeInTo) f.Logo->SetAlpha(f.Logo->Alpha + 3);
        if (n > kFadeOutFrom && n < kFadeOutTo)
            f.Logo->SetAlpha(f.Logo->Alpha < 2 ? 0 : f.Logo->Alpha - 2);
    }
    f.FrameCounter = n + 1;
    f.RenderFrame(0);
    // Tested after the increment: the 490th update, with n = 489, is the one that moves on.
    if (f.FrameCounter != kIntroTicks) return;
    f.LeaveState(gsIntro);
    if (f.G.PlayerCount > 0) {
        f.EnterState(gsMainMenu);
    } else {
        f.EnterState(gsNameEntry);
        Control(f, "scr_mainmenu").Visible = false;
    }
}

void LeaveIntro(TForm1& f) {
    if (f.Logo) f.Logo->Dead();
    f.Logo = nullptr;
}

}  // namespace rz
