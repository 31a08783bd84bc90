#pragma once
// The help screen's animated example: the hero, an enemy, a mushroom, a bonus item or the
// about page's star. It also draws the page's title and text over the help panel every tick,
// and follows the panel while it slides.

#include <cstdint>

#include "sprites/AnimatedSprite.h"

namespace rz {

class THelp_Sprite : public TAnimatedSprite {
  public:
    THelp_Sprite(TSpriteEngine* engine, std::int32_t page);

    std::int32_t Page = 0;  // 0..18

    void DoMove(float Delta) override;
    // Shows the example of another page; a page outside 0..18 keeps the picture it had.
    void SetPage(std::int32_t page);
};

}  // namespace rz
