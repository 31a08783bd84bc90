/*
 * Moves a soldier from cell to cell and sets its depth and picture on the way. On arrival
 * ArrivalStep picks a cell, through ChooseNextCell once the soldier is on the grid, and sends it
 * to that cell's centre. Occupied marks the chosen cell so that others can avoid it, and a soldier
 * stuck for long enough clears a mushroom with BreakGrib.
 */
#include "gameplay/GridWalker.h"

#include <cmath>
#include <vector>

#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "sprites/DepthWalk.h"
#include "sprites/SafeConvert.h"

namespace rz {

// Tries sideways, straight down, then diagonally down. From row 3, column 5 with heading 0 that is
// (3,4), (4,5), (4,4). Going straight down turns the heading round; the diagonal keeps it.
void TGridWalker::ChooseNextCell() {
    TBattlefield& battle = BattleOf(this);
    int r = Row, c = Col;
    // The old cell is released first and the final one marked at the end; a soldier that stays put
    // marks its own cell again.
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
        // Moves don't reset the count, so waits add up between them. The heading flips at each
        // wait, which lets the other side be tried next.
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
    // The first in list order of the mushrooms near enough, as a walk from index 0 finds it.
    TSprite* first = nullptr;
    std::int32_t firstIndex = 0;
    Engine->Standing[kStandingMushrooms].ForEachNear(X, Y, 41, 41, [&](TSprite* s) {
        if (s->Name != "grib" || s->IsDead || !(rz::Distance(s, this) < 40)) return;
        const bool lined = inRow ? std::fabs(s->Y - Y) < 18 : std::fabs(s->X - X) < 18;
        if (!lined) return;
        const std::int32_t index = Engine->IndexOf(s);
        // The nearby walk need not follow list order, so the lowest index is kept.
        if (!first || index < firstIndex) {
            first = s;
            firstIndex = index;
        }
    });
    if (first) static_cast<TGrib*>(first)->Kill(1);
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
            // At Y 120 the soldier goes in front of a mushroom based at 100, since 105 is greater,
            // but behind one based at 110.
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
    // Comes last to override the side images: a move from x 100 to 103 first picks right, then
    // ends as front.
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
    // Needs Speed set above; 0.8 gives 0.064.
    AnimSpeed = Speed * 0.08f;
}

}  // namespace rz
