/*
 * Milliseconds since SDL started, and whole seconds from the system's calendar clock.
 */
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

#include <ctime>

namespace rz {

std::uint32_t SdlClock::GetTickCount() {
    return SDL_GetTicks();
}

std::uint64_t SdlClock::Now() {
    return static_cast<std::uint64_t>(std::time(nullptr));
}

}  // namespace rz
