#pragma once
// A still picture of the menus placed by its centre; it starts invisible (alpha 0) and its
// owner fades it in. The intro's logo is one.

#include <string>

#include "sprites/Sprite.h"

namespace rz {

class TMenuSprite : public TSprite {
  public:
    TMenuSprite(TSpriteEngine* engine, const std::string& imageName, double centreX,
                double centreY);
    // It stays where it was put.
    void DoMove(float Delta) override;
};

}  // namespace rz
