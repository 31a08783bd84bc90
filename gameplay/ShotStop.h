#pragma once
// The scenery obstacles stop the hero's shots that come within reach of a stop point.

namespace rz {

class TSprite;

// Stops the first live "bullet" or "roket" of the engine closer to (x, y) than its own
// radius plus radius: a small dust cloud where it was, and its Dead.
void StopOneShot(TSprite* obstacle, float x, float y, float radius);

}  // namespace rz
