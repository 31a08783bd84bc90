#pragma once
#include "platform/Clock.h"

namespace rz {

// SDL_GetTicks as the millisecond tick counter.
class SdlClock : public IClock {
  public:
    std::uint32_t GetTickCount() override;
    std::uint64_t Now() override;
};

}  // namespace rz
