#include "gameplay/GridWalker.h"

#include <cmath>
#include <vector>

#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "sprites/DepthWalk.h"
#include "sprites/SafeConvert.h"

namespace rz {

void TGridWalker::ChooseNextCell() {
    TBattlefield& battle = BattleOf(this);
    int r = Row, c = Col;
    battle.Cell(r, c).Occupied = 0;
    if (Heading == 0 && c >= 2 && battle.CellFree(r, c - 1)) {
        c -= 1;
    } else if (Heading == 1 && c <= 22 && battle.CellFree(r, c + 1)) {
        c += 1;
    } else if (battle.CellFree(r + 1, c)) {
        r += 1;
        Heading = Heading == 0 ? 1 : 0;
    } else if (Heading == 0 && c >= 2 && battle.CellFree(r + 1, c - 1)) {
        c -= 1;
        r += 1;
    } else if (Heading == 1 && c <= 22 && battle.CellFree(r + 1, c + 1)) {
        c += 1;
        r += 1;
    } else {
        WaitCount += 1;
        if (WaitCount > 3) {
            BreakGrib();
            WaitCount = 0;
        }
        Heading = Heading == 0 ? 1 : 0;
    }
    Row = r;
    Col = c;
    battle.Cell(r, c).Occupied = 1;
}

void TGridWalker::BreakGrib() {
    const bool inRow = Random(this, 2) == 0;
    const std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->Name != "grib" || s->IsDead || !(rz::Distance(s, this) < 40)) continue;
        const bool lined = inRow ? std::fabs(s->Y - Y) < 18 : std::fabs(s->X - X) < 18;
        if (!lined) continue;
        static_cast<TGrib*>(s)->Kill(1);
        return;
    }
}

void TGridWalker::ArrivalStep() {
    if (!Arrived) return;
    if (Row == 0)
        Row = 1;
    else
        ChooseNextCell();
    const TGridCell& cell = BattleOf(this).Cell(Row, Col);
    SendTo(cell.CenterX, cell.CenterY);
}

void TGridWalker::DepthAgainstMushrooms() {
    if (const auto& rule = BattleOf(this).WalkerDepth) {
        rule(*this);
        return;
    }
    // The walk over the list meets only the mushrooms near the soldier.
    TDepthWalk walk(*this);
    const TStandingIndex& gribs = Engine->Standing[kStandingMushrooms];
    const float most = static_cast<float>(gribs.MostRadius() + CollideRadius) + 3;
    gribs.ForEachNear(X, Y, most, most, [this, &walk](TSprite* s) {
        if (!NameIs(s, "grib")) return;
        const float reach = static_cast<float>(s->CollideRadius + CollideRadius);
        if (std::fabs(s->X - X) > reach + 2 || std::fabs(s->Y - Y) > reach + 2) return;
        if (rz::Distance(s, this) < reach) {
            const auto* grib = static_cast<const TGrib*>(s);
            walk.Meet(s, Y - 15 > grib->BaseY ? s->Z + 1 : s->Z - 1);
        }
    });
    walk.Finish();
}

void TGridWalker::ImageByDirection(const std::string& front, const std::string& left,
                                   const std::string& right) {
    auto show = [this](const std::string& image) {
        ShowImage(image);
        SetAnimKeepFlags(image, 0, PatternCount(this, image), AnimSpeed, true, 0);
    };
    if (TargetX < StartX) show(left);
    if (TargetX > StartX) show(right);
    if (std::abs(RoundToInt(TargetX) - RoundToInt(StartX)) < 5) show(front);
}

void TGridWalker::SetOut(const char* name, float x, float y, float targetX, float targetY,
                         std::int32_t col, std::int32_t row) {
    SetName(name);
    Heading = 0;
    Speed = 0.8f;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    Col = col;
    Row = row;
    AnimSpeed = Speed * 0.08f;
}

}  // namespace rz
