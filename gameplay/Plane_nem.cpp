/*
 * Flies an enemy plane from its start point to its target and turns a countdown into paratroopers.
 * The constructor starts the flight and creates the shadow, which DoMove then drags along on every
 * tick, even while play is frozen. DropParatrooper picks the landing column and the kind of
 * soldier, or drops nobody. Arrival ends in Dead, which takes the shadow along.
 */
#include "gameplay/Plane_nem.h"

#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Nemec_5.h"
#include "gameplay/Nemec_6.h"
#include "gameplay/Ten.h"
#include "sprites/SafeConvert.h"

namespace rz {

namespace {

bool ColumnBarred(const std::string& background, std::int32_t col) {
    if (background == "fon_1") return col == 5 || col == 9 || col == 14 || col == 20;
    if (background == "fon_2") return col == 6 || col == 12 || col == 17 || col == 19;
    if (background == "fon_3") return col == 8;
    return false;
}

}  // namespace

TPlane_nem::TPlane_nem(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSentSprite(engine) {
    FormOf(this).PlaySound("AIRPLANE");
    Speed = 1.0f;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("plane_nem");
    SetName("plane_nem");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.7f;
    SetZ(1005);
    DropTimer = 150;
    const bool mirror = X < targetX;
    SetAnim("plane_nem", 0, PatternCount(this, "plane_nem"), 0.05f, true, mirror, true, 0);
    Shadow = new TTen(Engine, this, X, Y, "plane_nem", 0.7f, 0.7f, mirror);
}

// The base call comes first because the shadow refuses to go while its owner is not flagged dead.
void TPlane_nem::Dead() {
    TSentSprite::Dead();
    if (Shadow) Shadow->Dead();
}

void TPlane_nem::DropParatrooper() {
    TForm1& form = FormOf(this);
    const std::int32_t col = GridColumnAt(form, X);
    const std::int32_t row = GridRowAt(form, Y + 40);
    const float width = static_cast<float>(form.Device.Width());
    if (ColumnBarred(CurrentLevelSetting(form).BackgroundImage, col)) return;
    if (X < 10 || X > width - 20) return;
    // The soldier starts at the column's centre, not at the plane's X, so it comes down in line
    // with the grid. One kind gets a target of Y 600 in that column, the other a point only 12
    // pixels below its start.
    const float cx = form.G.Battle.Cell(1, col).CenterX;
    if (Random(form, 2) == 0)
        new TNemec_6(Engine, cx, Y + 40, cx, 600);
    else
        new TNemec_5(Engine, cx, Y + 40, cx, Y + 52, col, row);
}

void TPlane_nem::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): it must not drop a paratrooper into the new life.
    if (IsDead) return;
    TForm1& form = FormOf(this);
    if (Shadow) Shadow->Follow(Z - 1, TruncToInt(AnimPos), Delta, X - 20, Y - 15, ImageName);
    if (form.G.GameState != gsGame) {
        DoAnimate = false;
        return;
    }
    TSentSprite::DoMove(Delta);
    DoAnimate = true;
    // Frozen ticks return earlier and do not count. The timer restarts even when the drop was
    // refused, so a plane over a barred column waits another 150 ticks.
    if (--DropTimer <= 0) {
        DropParatrooper();
        DropTimer = 150;
    }
    if (Arrived) Dead();
}

}  // namespace rz
