#pragma once
// Sprites that stand still once placed (the mushrooms, the trees), kept in square buckets by
// where they stand, so that a sprite finds the ones near it without walking the whole list.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sprites/Sprite.h"

namespace rz {

class TStandingIndex {
  public:
    // At its current X, Y, which must not change until the sprite is removed.
    void Add(TSprite* sprite);
    void Remove(TSprite* sprite);
    // Calls visit for every sprite added whose X lies within reachX of x and whose Y within
    // reachY of y, in no particular order.
    template <typename Visit>
    void ForEachNear(float x, float y, float reachX, float reachY, Visit&& visit) const {
        const double cx = x, cy = y;
        const int c1 = Column(cx - reachX), c2 = Column(cx + reachX);
        const int r1 = Row(cy - reachY), r2 = Row(cy + reachY);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                for (const Entry& e : buckets_[static_cast<std::size_t>(r * kColumns + c)])
                    if (std::fabs(e.x - cx) <= reachX && std::fabs(e.y - cy) <= reachY)
                        visit(e.sprite);
    }
    // The largest CollideRadius of the sprites added so far.
    std::int32_t MostRadius() const { return mostRadius_; }
    std::size_t Count() const { return count_; }

  private:
    struct Entry {
        double x, y;  // where the sprite stood when added
        TSprite* sprite;
    };
    // The playfield and a wide margin; anything further out goes to the border buckets.
    static constexpr double kBucket = 32, kLeft = -192, kTop = -192;
    static constexpr int kColumns = 38, kRows = 32;

    static int Bucket(double v, double origin, int count) {
        const double at = (v - origin) * (1 / kBucket);
        // Written so that NaN lands in the first bucket.
        if (!(at >= 0)) return 0;
        if (at >= count - 1) return count - 1;
        return static_cast<int>(at);
    }
    static int Column(double x) { return Bucket(x, kLeft, kColumns); }
    static int Row(double y) { return Bucket(y, kTop, kRows); }
    std::vector<Entry>& BucketAt(const TSprite* sprite);

    std::array<std::vector<Entry>, kColumns * kRows> buckets_;
    std::int32_t mostRadius_ = 0;
    std::size_t count_ = 0;
};

}  // namespace rz
