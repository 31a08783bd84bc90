#pragma once
// A mushroom on a cell of the battlefield: kinds 1-5 ordinary (the pattern is the damage
// stage), 6 explosive, 7 prize. It stops the hero's shots and blocks the soldiers.

#include <cstdint>

#include "sprites/AnimatedSprite.h"

namespace rz {

// The layer of the engine's standing sprites that holds the mushrooms.
constexpr std::size_t kStandingMushrooms = 0;

class TGrib : public TAnimatedSprite {
  public:
    TGrib(TSpriteEngine* engine, std::int32_t kind, float x, float y, std::int32_t col,
          std::int32_t row);
    ~TGrib() override;

    std::int32_t Col = 0;
    std::int32_t Row = 0;
    float BaseX = 0;
    float BaseY = 0;  // the point of the cell it stands on; the sprite is 10 pixels higher
    std::int32_t DamageStage = 1;
    std::int32_t Kind = 0;
    std::int32_t LifeTicks = 0;  // counted down by kinds 6 and 7 only

    void DoMove(float Delta) override;
    // Drawn in front of the overlapping mushrooms that stand higher up and of the trees whose
    // foot is above it.
    void SettleDepth();
    // Removes the mushroom with a dust cloud; its cell's count goes to 0.
    void Kill(std::int32_t dustKind);
    // One bullet hit on an ordinary mushroom.
    void Damage();
    // The explosive mushroom goes off: every enemy and every other mushroom within 100 pixels.
    void Blast();
};

}  // namespace rz
