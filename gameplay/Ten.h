#pragma once
// The shadow of a soldier or a plane: the owner's pattern in faint black, one Z below it,
// moved along by the owner every tick.

#include <cstdint>
#include <string>

#include "sprites/AnimatedSprite.h"

namespace rz {

class TTen : public TAnimatedSprite {
  public:
    TTen(TSpriteEngine* engine, float x, float y, const std::string& imageName, float scaleX,
         float scaleY, bool mirror);
    void Follow(std::int32_t z, std::int32_t frame, float Delta, float x, float y,
                const std::string& imageName);
};

}  // namespace rz
