/*
 * Shows a dark, faint copy of another sprite, whose owner passes its position, frame and image to
 * Follow. Mirroring is fixed at construction.
 */
#include "gameplay/Ten.h"

#include "gameplay/GameAccess.h"

namespace rz {

TTen::TTen(TSpriteEngine* engine, float x, float y, const std::string& imageName, float scaleX,
           float scaleY, bool mirror)
    : TAnimatedSprite(engine) {
    SetImageName(imageName);
    SetName("ten");
    SetX(x);
    SetY(y);
    CenterDrawOffsets(this);
    ScaleX = scaleX;
    ScaleY = scaleY;
    SetColor(0, 0, 0, 85);
    MirrorX = mirror;
}

void TTen::Follow(std::int32_t z, std::int32_t frame, float Delta, float x, float y,
                  const std::string& imageName) {
    // Runs first, so that the owner's frame set below overrides the shadow's own animation step.
    TAnimatedSprite::DoMove(Delta);
    SetZ(z);
    AnimPos = static_cast<float>(frame);
    SetX(x);
    SetY(y);
    if (ImageName != imageName) SetImageName(imageName);
    CenterDrawOffsets(this);
    SetPatternIndex(frame);
    ImageIndex = frame;
}

}  // namespace rz
