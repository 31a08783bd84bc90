#pragma once
// A pattern scaled the way SDL's software renderer scales it for a copy, and any part of that
// scaled picture alone: a part is the very pixels SDL's whole would hold there, so a pattern
// far larger than the screen costs only what shows of it.

#include <SDL.h>

namespace rz {

// Scales rect of from (32-bit) to w x h and writes the part of the result at part (within
// the w x h) into to, of part's size and from's format: nearest, as SDL's blitters step
// through the source (16.16 fixed point from half a step in), or smoothly, as SDL's
// SDL_SoftStretchLinear does.
void ScaleNearestPart(const SDL_Surface* from, const SDL_Rect& rect, int w, int h,
                      const SDL_Rect& part, SDL_Surface* to);
void ScaleLinearPart(const SDL_Surface* from, const SDL_Rect& rect, int w, int h,
                     const SDL_Rect& part, SDL_Surface* to);

}  // namespace rz
