#pragma once
// A tree (kinds 1-4) or a stump (kinds 5-6) of the battlefield. It stops the hero's shots.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

// The layer of the engine's standing sprites that holds the trees.
constexpr std::size_t kStandingTrees = 1;

class TTree : public TSprite {
  public:
    TTree(TSpriteEngine* engine, std::int32_t kind, float x, float y);
    ~TTree() override;
    std::int32_t Kind = 0;
    void DoMove(float Delta) override;
};

}  // namespace rz
