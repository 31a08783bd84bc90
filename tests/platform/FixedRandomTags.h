#pragma once
// Lets a test know the name a save draws for its temporary: while one of these lives, the next
// eight-byte draws of getrandom give the tags it holds, in turn; every other draw, and every
// draw once they are used up, is the kernel's own.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rz::testing {

class FixedRandomTags {
  public:
    explicit FixedRandomTags(std::vector<std::uint64_t> tags);
    ~FixedRandomTags();
    FixedRandomTags(const FixedRandomTags&) = delete;
    FixedRandomTags& operator=(const FixedRandomTags&) = delete;

    // How many of the tags have been drawn.
    std::size_t Drawn() const;
};

}  // namespace rz::testing
