#include "gameplay/Nemec_4.h"

#include <cmath>

#include "gameplay/GameAccess.h"
#include "gameplay/Raketa_N4.h"
#include "gameplay/Vostrik.h"

namespace rz {

TNemec_4::TNemec_4(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSoldier(engine) {
    SetName("nemec_4");
    Speed = 0.5f;
    Fired = false;
    EnteredCell = false;
    PrevCol = PrevRow = 0;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("nemec_4");
    SetAnimKeepFlags("nemec_4", 0, PatternCount(this, "nemec_4"), 0.05f, true, 0);
    Facing = 2;
    JoinField();
}

void TNemec_4::Face(std::uint8_t facing, const std::string& image) {
    Facing = facing;
    ShowImage(image);
    AnimPos = 0;
    SetAnimKeepFlags(image, 0, PatternCount(this, image), 0.05f, true, 0);
}

void TNemec_4::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    if (Arrived && !Fired) {
        Fired = true;
        Facing = 3;
        const TBattlefield& battle = BattleOf(this);
        // Between a clearing and the next level start there is no hero to aim at: the rocket
        // goes for the point he heads for.
        float heroX = static_cast<float>(battle.HeroTarget.X);
        float heroY = static_cast<float>(battle.HeroTarget.Y);
        if (battle.HeroShooter) {
            heroX = battle.HeroShooter->X;
            heroY = battle.HeroShooter->Y;
        }
        new TRaketa_N4(Engine, X, Y, heroX, heroY);
        SendTo(-20, Y);
    } else if (Arrived && Fired) {
        // Off the left edge: gone without a breakthrough.
        Dead();
        return;
    }
    if (TargetX + 2 < StartX && Facing != 0) Face(0, "nemec_4_left");
    if (TargetX - 2 > StartX && Facing != 1) Face(1, "nemec_4_right");
    if (std::fabs(TargetX - StartX) < 2 && Facing != 2) Face(2, "nemec_4");
    if (TrackCell()) KillMushroomsOfCell(Row, Col);
}

}  // namespace rz
