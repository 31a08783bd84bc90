#include "gameplay/Text.h"

#include <string>

#include "gameplay/GameAccess.h"

namespace rz {

namespace {
constexpr Color kHudColor = MakeColor(189, 221, 16, 255);
}

TText::TText(TSpriteEngine* engine, float x, float y, std::int32_t points) : TSprite(engine) {
    SetImageName("text");
    SetName("text");
    SetX(x - 25);
    SetY(y);
    TForm1& form = FormOf(this);
    if (form.G.Battle.BonusTable[bsPointsX5].Active) points *= 5;
    Points = points;
    form.G.PendingScore += points;
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.2f;
    SetZ(1001);
    // Shown in the very frame in which it was earned.
    DrawNumber();
}

void TText::DrawNumber() {
    if (IFont* font = FormOf(this).Fonts.Find("PumpDemiBoldLet"))
        font->TextOut(std::to_string(Points), X, Y, kHudColor);
}

void TText::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): its number is not drawn again.
    if (IsDead) return;
    TSprite::DoMove(Delta);
    if (!Playing(this)) return;
    SetY(Y - Delta * 1);
    DrawNumber();
    if (Y < 0) Dead();
}

}  // namespace rz
