/*
 * Walks down a column and switches to a burning animation when a mushroom stands in the next cell.
 * BurnTarget carries the chosen mushroom from the tick that starts the flame to the tick that ends
 * it, when it is killed and the walk resumes.
 */
#include "gameplay/Nemec_7.h"

#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"

namespace rz {

TNemec_7::TNemec_7(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSoldier(engine) {
    SetName("nemec_7");
    Speed = 0.5f;
    EnteredCell = false;
    PrevCol = PrevRow = 0;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("nemec_7");
    SetAnimKeepFlags("nemec_7", 0, PatternCount(this, "nemec_7"), 0.05f, true, 0);
    JoinField();
}

bool TNemec_7::BurnTargetStands() const {
    // The target may have been removed and even freed by a dead pass since the flame began.
    const std::int32_t count = Engine->GetCount();
    // The stored pointer is just compared with the engine's list and not followed until a match is
    // found, since it may point to freed memory.
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (s != BurnTarget) continue;
        // A mushroom made later at the same address stands elsewhere.
        if (s->IsDead || s->Name != "grib") return false;
        const auto* grib = static_cast<const TGrib*>(s);
        return grib->Col == Col && grib->Row == Row + 1;
    }
    return false;
}

void TNemec_7::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    if (Breakthrough()) return;
    if (ImageName == "nemec_7_ogon" &&
        AnimPos >= static_cast<float>(PatternCount(this, "nemec_7_ogon") - 1)) {
        // The lookup has to come before Kill; if the mushroom has gone, the flame simply ends.
        if (BurnTarget && BurnTargetStands()) BurnTarget->Kill(1);
        BurnTarget = nullptr;
        ShowImage("nemec_7");
        AnimPos = 0;
        SetAnimKeepFlags("nemec_7", 0, PatternCount(this, "nemec_7"), 0.05f, true, 0);
        SendTo(X, 600);
    }
    if (!TrackCell()) return;
    const std::int32_t below = Row + 1;
    // The cell's count spares a search through all the engine's sprites when nothing stands below.
    if (BattleOf(this).Cell(below, Col).GribCount <= 0) return;
    const std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->Name != "grib" || s->IsDead) continue;
        auto* grib = static_cast<TGrib*>(s);
        if (grib->Col != Col || grib->Row != below) continue;
        BurnTarget = grib;
        // A target equal to his own position holds him in place while the flame plays.
        SendTo(X, Y);
        ShowImage("nemec_7_ogon");
        AnimPos = 0;
        SetAnimKeepFlags("nemec_7_ogon", 0, PatternCount(this, "nemec_7_ogon"), 0.05f, false, 0);
        return;
    }
}

}  // namespace rz
