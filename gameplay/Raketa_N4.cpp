/*
 * Steers a rocket at the hero, aiming again on each playing tick while it is above Y 400. Kill and
 * explosion are separate steps: coming close kills the hero and sets HitHero, and the next playing
 * tick turns that flag into dust and removal.
 */
#include "gameplay/Raketa_N4.h"

#include <cmath>
#include <numbers>

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Vostrik.h"

namespace rz {

TRaketa_N4::TRaketa_N4(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSentSprite(engine) {
    FormOf(this).PlaySound("granat_effect");
    Speed = 1.0f;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("raketa");
    SetName("raketa");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.54f;
    SetZ(1005);
    SetDrawMode(1);
    Angle = std::numbers::pi_v<float>;
    HitHero = false;
}

void TRaketa_N4::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): it must not reach the new hero.
    if (IsDead) return;
    TForm1& form = FormOf(this);
    if (form.G.GameState != gsGame) return;
    TSentSprite::DoMove(Delta);
    TVostrik* shooter = form.G.Battle.HeroShooter;
    if (Y < 400 && shooter) SendTo(shooter->X, shooter->Y);
    // Straight down gives pi; a target 100 right and 100 down gives pi - pi/4, about 2.36.
    Angle = static_cast<float>(std::numbers::pi - std::atan(static_cast<double>(TargetX - StartX) /
                                                            static_cast<double>(TargetY - StartY)));
    if (Arrived || HitHero) {
        form.PlaySound("granat_effect");
        new TDust(Engine, 3, X, Y, Z + 1);
        Dead();
    }
    // Tested after the explosion, so a rocket arriving in this tick can still kill.
    if (shooter && rz::Distance(shooter, this) < 50 && shooter->Alive) {
        TVostrik::KillHero(form);
        HitHero = true;
    }
}

}  // namespace rz
