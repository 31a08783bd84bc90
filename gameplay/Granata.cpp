/*
 * A spinning grenade that falls until it is its own random depth past the trench line, then bursts
 * with a sound and dust and asks TVostrik to kill the hero.
 */
#include "gameplay/Granata.h"

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Vostrik.h"

namespace rz {

TGranata::TGranata(TSpriteEngine* engine) : TSprite(engine) {
    SetDrawMode(1);
    Angle = 0;
    SetImageName("granata");
    SetName("granata");
    SetZ(51);
    Spin = Random(this, 2) == 0 ? -1 : 1;
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.4f;
    FallSpeed = 0.5f + static_cast<float>(Random(this, 7)) / 10;
    BurstDepth = Random(this, 100);
}

void TGranata::Dead() {
    TSprite::Dead();
    TForm1& form = FormOf(this);
    form.PlaySound("granat_effect");
    TVostrik::KillHero(form);
}

void TGranata::DoMove(float Delta) {
    TSprite::DoMove(Delta);
    if (!Playing(this)) return;
    Angle += static_cast<float>(Spin) * 0.01f;
    SetY(Y + FallSpeed * Delta);
    // Dropped 10 above the line, with depth 50 and 1 pixel a tick, it bursts on the 61st move.
    if (Y > BattleOf(this).TrenchLineY + static_cast<float>(BurstDepth)) {
        Dead();
        new TDust(Engine, 3, X, Y, Z + 1);
    }
}

}  // namespace rz
