#pragma once
// The depth a sprite gets from a walk over the engine's whole list, from index 0 with the
// count taken once, in which it sets its Z from each sprite it meets that is a candidate: the
// candidates are met in list order and the rest of the list is not walked. The sprite re-sorts
// itself as it goes, which moves the walk's cursor: when it goes from before a candidate to
// beyond the sprite after it, the walk steps over that next sprite, so that one is skipped
// here too.

#include <array>
#include <cstdint>
#include <vector>

namespace rz {

class TSprite;

class TDepthWalk {
  public:
    explicit TDepthWalk(TSprite& self) : self_(self) {}
    // Meeting other would set the walker's Z to z.
    void Meet(TSprite* other, std::int32_t z);
    // Sets the Z as the walk would have, candidate by candidate.
    void Finish();

  private:
    struct Candidate {
        TSprite* sprite;
        std::int32_t z;
        std::int32_t index;  // among the other sprites of the list
    };
    TSprite& self_;
    std::array<Candidate, 16> first_;
    std::size_t count_ = 0;
    std::vector<Candidate> more_;
};

}  // namespace rz
