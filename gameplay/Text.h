#pragma once
// A floating score text: adds its points to the pending score at once, then rises up the
// screen showing them.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TText : public TSprite {
  public:
    TText(TSpriteEngine* engine, float x, float y, std::int32_t points);
    std::int32_t Points = 0;  // as counted and shown (x5 with the points bonus)
    void DoMove(float Delta) override;

  private:
    void DrawNumber();
};

}  // namespace rz
