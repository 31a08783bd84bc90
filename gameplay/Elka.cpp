#include "gameplay/Elka.h"

#include "gameplay/GameAccess.h"

namespace rz {

TElka::TElka(TSpriteEngine* engine) : TSprite(engine) {
    SetImageName("elka_0");
    SetZ(1000);
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 1;
    SetX(static_cast<float>(GetPatternWidth()) / 2);
    SetY(273);
    SetName("elka");
}

void TElka::DoMove(float Delta) {
    TSprite::DoMove(Delta);
    // Always in front of everything on the field.
    SetZ(1000);
}

}  // namespace rz
