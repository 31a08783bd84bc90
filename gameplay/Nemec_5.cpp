/*
 * Runs the grid walk from the first tick while a parachute fades out over the soldier.
 */
#include "gameplay/Nemec_5.h"

#include "gameplay/GameAccess.h"
#include "platform/Canvas.h"

namespace rz {

TNemec_5::TNemec_5(TSpriteEngine* engine, float x, float y, float targetX, float targetY,
                   std::int32_t col, std::int32_t row)
    : TGridWalker(engine) {
    SetOut("nemec_5", x, y, targetX, targetY, col, row);
    SetImageName("nemec_5");
    WaitCount = 0;
    ParachuteOpen = true;
    ParachuteAlpha = 255;
    JoinField();
}

void TNemec_5::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    if (ParachuteAlpha > 0 && ParachuteOpen) {
        TForm1& form = FormOf(this);
        // One value for all four corners fades the picture evenly.
        const int alphas[4] = {ParachuteAlpha, ParachuteAlpha, ParachuteAlpha, ParachuteAlpha};
        form.MyCanvas.DrawAlpha4(form.Images.Find("parawyt"), 1, X - 33, Y - 55, alphas, fxBlend);
        // Drops by one per tick that gets this far, so the parachute lasts 255 of them; the test
        // above zero keeps the byte from wrapping back to 255.
        ParachuteAlpha = static_cast<std::uint8_t>(ParachuteAlpha - 1);
    }
    if (ParachuteAlpha == 0) ParachuteOpen = false;
    ArrivalStep();
    DepthAgainstMushrooms();
    // The same 0.064 that the infantry uses when not slowed.
    AnimSpeed = 0.064f;
    ImageByDirection("nemec_5", "nemec_5_left", "nemec_5_right");
    Breakthrough();
}

}  // namespace rz
