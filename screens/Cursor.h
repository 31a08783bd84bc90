#pragma once
// The menu cursor: a sprite that follows the mouse with a particle trail behind it. Its
// Visible flag is how the screens show and hide the pointer.

#include "sprites/AnimatedSprite.h"

namespace rz {

class TXParticleSystem;

class TCursor : public TAnimatedSprite {
  public:
    explicit TCursor(TSpriteEngine* engine);

    // The trail spawned from "Cursor.pss"; null when it could not be spawned or has gone.
    TXParticleSystem* Trail = nullptr;

    void Dead() override;
    void DoMove(float Delta) override;
    // The trail first, under the pointer; nothing of either while hidden.
    void DoDraw() override;

    // Where the mouse points on the playfield.
    void MousePoint(float& x, float& y) const;

  private:
    // The trail while the particle manager still runs it.
    TXParticleSystem* LiveTrail() const;
    void TrailAnchor(float& x, float& y) const;
};

}  // namespace rz
