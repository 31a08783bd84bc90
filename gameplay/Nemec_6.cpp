#include "gameplay/Nemec_6.h"

#include "gameplay/GameAccess.h"
#include "platform/Canvas.h"

namespace rz {

TNemec_6::TNemec_6(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSoldier(engine) {
    SetName("nemec_6");
    Speed = 0.5f;
    EnteredCell = false;
    PrevCol = PrevRow = 0;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    ParachuteOpen = true;
    ParachuteAlpha = 255;
    // No animation while the parachute is open: the first pattern shows.
    SetImageName("nemec_6");
    JoinField();
}

void TNemec_6::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    if (ParachuteAlpha > 0 && ParachuteOpen) {
        // Drawn from the move pass, so it lies over every sprite of the frame.
        TForm1& form = FormOf(this);
        const int alphas[4] = {ParachuteAlpha, ParachuteAlpha, ParachuteAlpha, ParachuteAlpha};
        form.MyCanvas.DrawAlpha4(form.Images.Find("parawyt"), 1, X - 33, Y - 55, alphas, fxBlend);
        ParachuteAlpha = static_cast<std::uint8_t>(ParachuteAlpha - 1);
    }
    if (ParachuteAlpha == 0) {
        if (ParachuteOpen)
            SetAnimKeepFlags("nemec_6", 0, PatternCount(this, "nemec_6"), 0.05f, true, 0);
        ParachuteOpen = false;
    }
    if (Breakthrough()) return;
    if (TrackCell()) KillMushroomsOfCell(Row, Col);
}

}  // namespace rz
