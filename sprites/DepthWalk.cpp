#include "sprites/DepthWalk.h"

#include <algorithm>

#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {

void TDepthWalk::Meet(TSprite* other, std::int32_t z) {
    const Candidate c{other, z, 0};
    if (count_ < first_.size())
        first_[count_] = c;
    else
        more_.push_back(c);
    ++count_;
}

void TDepthWalk::Finish() {
    if (count_ == 0 || !self_.Engine) return;
    TSpriteEngine& engine = *self_.Engine;
    Candidate* begin = first_.data();
    Candidate* end = begin + std::min(count_, first_.size());
    if (!more_.empty()) {
        more_.insert(more_.begin(), begin, end);
        begin = more_.data();
        end = begin + more_.size();
    }
    // Places in the list without the walker, which stay as they are while only it moves.
    const std::int32_t own = engine.IndexOf(&self_);
    for (Candidate* c = begin; c != end; ++c) {
        c->index = engine.IndexOf(c->sprite);
        if (own >= 0 && c->index > own) --c->index;
    }
    std::sort(begin, end, [](const Candidate& a, const Candidate& b) { return a.index < b.index; });
    if (own < 0) {
        for (Candidate* c = begin; c != end; ++c) self_.SetZ(c->z);
        return;
    }
    // The walker's place and Z as the walk goes; it is moved once, at the end.
    std::int32_t place = own, z = self_.Z, steppedOver = -1;
    bool moved = false;
    for (Candidate* c = begin; c != end; ++c) {
        if (c->index == steppedOver || c->z == z) continue;
        const bool before = place <= c->index;
        place = engine.PlaceFor(&self_, c->z);
        z = c->z;
        moved = true;
        if (before && place > c->index + 1) steppedOver = c->index + 1;
    }
    if (!moved) return;
    // Re-sorted even when the walk ends on the Z it began with, as each step of it re-sorted.
    self_.Z = z;
    engine.Resort(&self_);
}

}  // namespace rz
