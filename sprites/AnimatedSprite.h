#pragma once
// A sprite that plays a run of consecutive patterns: forward, backward or back and forth,
// once or looped, advanced by AnimSpeed per unit of Delta on every move pass.

#include <cstdint>
#include <string>

#include "sprites/Sprite.h"

namespace rz {

class TAnimatedSprite : public TSprite {
  public:
    explicit TAnimatedSprite(TSpriteEngine* engine);

    bool DoAnimate = true;
    bool AnimLooped = true;
    std::int32_t AnimStart = 0;
    std::int32_t AnimCount = 0;
    float AnimSpeed = 0;  // its sign flips at each turn of the back-and-forth mode
    float AnimPos = 0;    // the pattern shown is its truncation
    bool AnimEnded = false;
    bool AnimTurned = false;
    bool AnimReturned = false;
    std::uint8_t AnimPlayMode = 0;  // 0 forward, 1 backward, 2 back and forth, else held

    void Assign(const TSprite& other) override;
    void DoMove(float Delta) override;
    void DoDraw() override;

    // Both leave AnimPos and the end flags alone: a caller that wants the run to begin at
    // its start sets AnimPos itself.
    virtual void SetAnim(const std::string& imageName, std::int32_t animStart,
                         std::int32_t animCount, float animSpeed, bool animLooped, bool mirrorX,
                         bool doAnimate, std::uint8_t animPlayMode);
    virtual void SetAnimKeepFlags(const std::string& imageName, std::int32_t animStart,
                                  std::int32_t animCount, float animSpeed, bool animLooped,
                                  std::uint8_t animPlayMode);

    // A new start also moves AnimPos to it; an equal value changes nothing.
    void SetAnimStart(std::int32_t value);
};

}  // namespace rz
