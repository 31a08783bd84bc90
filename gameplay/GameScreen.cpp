#include "gameplay/GameScreen.h"

#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"

namespace rz {

namespace {
constexpr int kVkEscape = 27;
constexpr int kVkPause = 19;
constexpr int kVkF1 = 112;
constexpr int kVkP = 'P';

// The menu cursor is hidden during play.
void HideCursor(TForm1& form) {
    TSpriteEngine* engine = form.SpriteEngine.get();
    if (!engine) return;
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = engine->GetItem(i); s && s->Name == "cursor") s->Visible = false;
}
}  // namespace

void EnterGame(TForm1& form) {
    form.G.GameState = gsGame;
    HideCursor(form);
    form.Timer1.Enabled = true;
}

void UpdateGame(TForm1& form) {
    form.Keyboard.Update();
    if (form.G.GProc) form.G.GProc->DrawLevelBackground();
    form.RenderFrame(0);
    // Keys that come after the frame has ended the game are dropped.
    if (form.KeyReleased[kVkEscape] && form.MayLeavePlayFor(gsExitToMenu)) {
        form.PlaySound("check");
        form.EnterState(gsExitToMenu);
    }
    if ((form.KeyReleased[kVkF1] || form.KeyReleased[kVkP] || form.KeyReleased[kVkPause]) &&
        form.MayLeavePlayFor(gsPause)) {
        form.PlaySound("check");
        form.EnterState(gsPause);
    }
    // Also in the tick that has just left play: everything but the hero's controls runs.
    if (form.G.GProc) form.G.GProc->GameTick();
}

void LeaveGame(TForm1& /*form*/) {}

void NewGame(TForm1& form, std::uint8_t difficulty) {
    TBattlefield& battle = form.G.Battle;
    battle.Lives = 3;
    battle.BonusResetPending = true;
    form.SetScore(0);
    form.G.PendingScore = 0;
    form.G.CurrentLevel = 1;
    form.GameOverShown = false;
    form.VictoryShown = false;
    form.G.Difficulty = difficulty;
}

}  // namespace rz
