#pragma once
// A scripted player for whole played games: a seeded random source, so that a seed plays the
// same game again, and a hero who fires at the lowest soldier, leading him by his step.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "gameplay/Vostrik.h"
#include "platform/Random.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Battlefield.h"
#include "sprites/SentSprite.h"
#include "sprites/Sprite.h"

namespace rz::test {

template <typename Engine = std::mt19937>
class SeededRandom : public IRandom {
  public:
    explicit SeededRandom(typename Engine::result_type seed) : engine_(seed) {}
    std::int32_t Random(std::int32_t n) override {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
    }
    float RandomFloat() override { return std::uniform_real_distribution<float>(0, 1)(engine_); }
    // The game reseeds from the clock; left out, so that the seed alone decides the game.
    void Seed(std::uint64_t) override {}

  private:
    Engine engine_;
};

// The living soldier nearest the redoubt, or null when none is on the field.
inline const TSprite* LowestSoldier(const std::vector<TSprite*>& sprites) {
    const TSprite* lowest = nullptr;
    for (const TSprite* s : sprites)
        if (s->Name.rfind("nemec", 0) == 0 && !s->IsDead && s->Y > 0 &&
            (!lowest || s->Y > lowest->Y))
            lowest = s;
    return lowest;
}

// Where the soldier will be when a bullet from this height gets to him: ahead by his step for
// each tick of the flight, never past where he is going.
inline float LeadX(const TSprite& soldier, float shooterY) {
    const auto* walker = dynamic_cast<const TSentSprite*>(&soldier);
    float x = soldier.X;
    // A soldier sent to where it stands has no step (0 / 0).
    if (walker && std::isfinite(walker->StepX)) {
        x += walker->StepX * ((shooterY - soldier.Y) / 2);
        if (walker->StepX > 0) x = std::min(x, walker->TargetX);
        if (walker->StepX < 0) x = std::max(x, walker->TargetX);
    }
    return x;
}

// The mouse of a player who follows the lowest soldier: the sight moved to where he will be.
// Returns that soldier, or null when none is on the field.
inline const TSprite* FollowLowestSoldier(FakeMouse& mouse, const TBattlefield& battle,
                                          const std::vector<TSprite*>& sprites) {
    const TSprite* lowest = LowestSoldier(sprites);
    mouse.dx = 0;
    if (lowest && battle.HeroShooter)
        mouse.dx =
            static_cast<int>(LeadX(*lowest, battle.HeroShooter->Y) - 7) - battle.HeroTarget.X;
    return lowest;
}

}  // namespace rz::test
