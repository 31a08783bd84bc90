/*
 * Plays a cloud picture chosen by kind and removes the sprite when the animation ends, holding it
 * still outside play.
 */
#include "gameplay/Dust.h"

#include "gameplay/GameAccess.h"

namespace rz {

TDust::TDust(TSpriteEngine* engine, std::int32_t kind, float x, float y, std::int32_t z)
    : TAnimatedSprite(engine) {
    SetName("dust");
    static constexpr const char* kImages[] = {"dust_1", "dust_2", "dust_3"};
    // The range test keeps the index inside the table: kind 3 reads entry 2, and kind 0 or 4 sets
    // no image here.
    if (kind >= 1 && kind <= 3) SetImageName(kImages[kind - 1]);
    AnimPos = 0;
    SetX(x);
    SetY(y);
    SetZ(z);
    SetAnim(ImageName, 0, PatternCount(this, ImageName), 0.1f, false, false, true, 0);
    CenterDrawOffsets(this);
    ScaleX = ScaleY = kind == 2 ? 0.54f : 0.78f;
}

void TDust::Dead() {
    TAnimatedSprite::Dead();
}

void TDust::DoMove(float Delta) {
    TAnimatedSprite::DoMove(Delta);
    if (Playing(this)) {
        DoAnimate = true;
        if (AnimEnded) Dead();
    } else {
        DoAnimate = false;
    }
}

}  // namespace rz
