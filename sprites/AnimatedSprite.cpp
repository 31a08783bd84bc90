/*
 * Advances a fractional position through a run of patterns and shows its whole part. The SetAnim
 * methods describe the run, and each DoMove steps the position by speed times Delta, handles the
 * ends according to the play mode, and writes the resulting pattern to the sprite. A one-shot run
 * stops itself by clearing DoAnimate, after which DoMove leaves the position and pattern
 * untouched.
 */
#include "sprites/AnimatedSprite.h"

#include <cmath>

#include "sprites/SafeConvert.h"

namespace rz {

TAnimatedSprite::TAnimatedSprite(TSpriteEngine* engine) : TSprite(engine) {}

void TAnimatedSprite::SetAnimStart(std::int32_t value) {
    if (value == AnimStart) return;
    AnimStart = value;
    AnimPos = static_cast<float>(value);
}

void TAnimatedSprite::Assign(const TSprite& other) {
    // Another kind of sprite, or this one itself, skips the animation fields and goes straight to
    // the base copy.
    if (const auto* anim = dynamic_cast<const TAnimatedSprite*>(&other); anim && anim != this) {
        DoAnimate = anim->DoAnimate;
        // Goes through the setter, so the position jumps to the new start only if the start
        // differs; otherwise the current position is kept.
        SetAnimStart(anim->AnimStart);
        AnimCount = anim->AnimCount;
        AnimSpeed = anim->AnimSpeed;
        AnimLooped = anim->AnimLooped;
    }
    TSprite::Assign(other);
}

void TAnimatedSprite::SetAnim(const std::string& imageName, std::int32_t animStart,
                              std::int32_t animCount, float animSpeed, bool animLooped,
                              bool mirrorX, bool doAnimate, std::uint8_t animPlayMode) {
    SetImageName(imageName);
    AnimStart = animStart;
    AnimCount = animCount;
    AnimSpeed = animSpeed;
    AnimLooped = animLooped;
    MirrorX = mirrorX;
    DoAnimate = doAnimate;
    AnimPlayMode = animPlayMode;
}

void TAnimatedSprite::SetAnimKeepFlags(const std::string& imageName, std::int32_t animStart,
                                       std::int32_t animCount, float animSpeed, bool animLooped,
                                       std::uint8_t animPlayMode) {
    SetImageName(imageName);
    AnimStart = animStart;
    AnimCount = animCount;
    AnimSpeed = animSpeed;
    AnimLooped = animLooped;
    AnimPlayMode = animPlayMode;
}

void TAnimatedSprite::DoMove(float Delta) {
    if (!DoAnimate) return;
    // The bounds in 64 bits and compared as numbers, so no run can overflow them.
    const double first = AnimStart;
    const double end = double(AnimStart) + double(AnimCount);  // one past the last pattern
    const double last = end - 1;
    const double step = double(AnimSpeed) * double(Delta);
    float pos = AnimPos;
    switch (AnimPlayMode) {
        case 0:
            pos = static_cast<float>(pos + step);
            // With start 0 and count 4, a position of 3.75 stepped by 0.75 gives 4.5. That
            // truncates to the end, 4, so AnimEnded is set; a looped run goes back to 0 and a
            // one-shot run stops on pattern 3.
            if (pos > end) {
                // Less than one pattern of overshoot counts as having reached the end.
                if (std::trunc(pos) == end) AnimEnded = true;
                if (AnimLooped) {
                    pos = static_cast<float>(first);
                } else {
                    pos = static_cast<float>(last);
                    DoAnimate = false;
                }
            }
            break;
        case 1:
            pos = static_cast<float>(pos - step);
            // With start 0 and count 4, stepping 0.25 back by 0.5 gives -0.25: a looped run jumps
            // to 3, a one-shot run stops on 0.
            if (pos < first) {
                if (AnimLooped) {
                    pos = static_cast<float>(last);
                } else {
                    pos = static_cast<float>(first);
                    DoAnimate = false;
                }
            }
            break;
        case 2:
            pos = static_cast<float>(pos + step);
            if (AnimLooped) {
                // Only the direction changes here; the position is not clamped, and the next step
                // of the same size undoes the overshoot.
                if (pos > last || pos < first) AnimSpeed = -AnimSpeed;
            } else {
                // The one-shot run turns one pattern later than the looped one.
                if (pos > end || pos < first) AnimSpeed = -AnimSpeed;
                if (std::trunc(pos) == end) AnimTurned = true;
                // The run begins on the first pattern, so being there counts as a return only once
                // AnimTurned is set. Without that condition a one-shot run would end as it
                // started.
                if (std::trunc(pos) == first && AnimTurned) AnimReturned = true;
                if (AnimTurned && AnimReturned) {
                    DoAnimate = false;
                    // Both flags are cleared so that a later run has to make its own turn and
                    // return.
                    AnimTurned = false;
                    AnimReturned = false;
                }
            }
            break;
        default:
            break;
    }
    // Reached on the stopping move too, so the final position is stored and its pattern shown. An
    // unknown play mode also comes here, with the position unchanged.
    AnimPos = pos;
    PatternIndex = TruncToInt(pos);
    ImageIndex = PatternIndex;
}

void TAnimatedSprite::DoDraw() {
    TSprite::DoDraw();
}

}  // namespace rz
