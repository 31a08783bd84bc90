#pragma once
// The shadow of a soldier or a plane: the owner's pattern in faint black, one Z below it,
// moved along by the owner every tick. It goes only with its owner.

#include <cstdint>
#include <string>

#include "sprites/AnimatedSprite.h"

namespace rz {

class TTen : public TAnimatedSprite {
  public:
    // owner may be null: a shadow of its own, which its Dead removes.
    TTen(TSpriteEngine* engine, const TSprite* owner, float x, float y,
         const std::string& imageName, float scaleX, float scaleY, bool mirror);
    // Does nothing while the owner lives: a clearing that reaches the shadow before its owner,
    // or without it, must not leave the owner following a freed shadow. The owner's Dead,
    // after flagging the owner, removes it.
    void Dead() override;
    void Follow(std::int32_t z, std::int32_t frame, float Delta, float x, float y,
                const std::string& imageName);

  private:
    const TSprite* const Owner;
};

}  // namespace rz
