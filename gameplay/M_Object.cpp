/*
 * Sets up a motionless picture and, while the game is playing, checks for shots around a point
 * offset from its position.
 */
#include "gameplay/M_Object.h"

#include "gameplay/GameAccess.h"
#include "gameplay/ShotStop.h"

namespace rz {

TM_Object::TM_Object(TSpriteEngine* engine, std::int32_t kind, float x, float y) : TSprite(engine) {
    SetX(x);
    SetY(y);
    Kind = kind;
    // A kind other than 0 or 1 gets no image here, and DoMove treats it as kind 1.
    if (kind == 0) SetImageName("elka_1");
    if (kind == 1) SetImageName("fonar");
    SetName("mobject");
    SetZ(52);
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 1;
    CollideRadius = 8;
}

void TM_Object::DoMove(float Delta) {
    TSprite::DoMove(Delta);
    if (!Playing(this)) return;
    if (Kind == 0)
        StopOneShot(this, X + 43, Y + 117, 8);
    else
        StopOneShot(this, X + 30, Y + 101, 8);
}

}  // namespace rz
