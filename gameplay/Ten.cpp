/*
 * Draws a dark copy of another sprite that has no movement of its own. The owner calls Follow with
 * its depth, frame, position and image.
 */
#include "gameplay/Ten.h"

#include "gameplay/GameAccess.h"

namespace rz {

TTen::TTen(TSpriteEngine* engine, const TSprite* owner, float x, float y,
           const std::string& imageName, float scaleX, float scaleY, bool mirror)
    : TAnimatedSprite(engine), Owner(owner) {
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

void TTen::Dead() {
    // A dead shadow is never asked about its owner, which may be freed by then.
    if (IsDead || (Owner && !Owner->IsDead)) return;
    TAnimatedSprite::Dead();
}

void TTen::Follow(std::int32_t z, std::int32_t frame, float Delta, float x, float y,
                  const std::string& imageName) {
    // The base step may advance the animation, so it runs first and the owner's frame then
    // overwrites the result.
    TAnimatedSprite::DoMove(Delta);
    SetZ(z);
    AnimPos = static_cast<float>(frame);
    SetX(x);
    SetY(y);
    if (ImageName != imageName) SetImageName(imageName);
    // Repeated on each call, since the image may just have changed.
    CenterDrawOffsets(this);
    SetPatternIndex(frame);
    ImageIndex = frame;
}

}  // namespace rz
