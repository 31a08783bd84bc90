/*
 * Lays the trench across the screen's width, 109 pixels above its bottom, and publishes its Y as
 * the battlefield's trench line.
 */
#include "gameplay/Redut.h"

#include <cmath>

#include "gameplay/GameAccess.h"

namespace rz {

TRedut::TRedut(TSpriteEngine* engine) : TSprite(engine) {
    TForm1& form = FormOf(this);
    SetImageName(CurrentLevelSetting(form).RedoubtImage);
    CenterDrawOffsets(this);
    const float width = static_cast<float>(form.Device.Width());
    const int pattern = GetPatternWidth();
    // A 512-pixel pattern on a 1024-pixel screen is scaled by 2; a zero pattern width falls back
    // to 1 instead of dividing by it.
    ScaleX = pattern != 0 ? std::fabs(width / static_cast<float>(pattern)) : 1.0f;
    ScaleY = 0.62f;
    SetZ(50);
    SetName("redut");
    SetX(width / 2);
    SetY(static_cast<float>(form.Device.Height() - 109));
    BattleOf(this).TrenchLineY = Y;
}

void TRedut::Dead() {
    if (BattleOf(this).RedoubtRemovable) TSprite::Dead();
}

void TRedut::DoMove(float Delta) {
    TSprite::DoMove(Delta);
}

}  // namespace rz
