#pragma once
// The hero's shots test, every tick, whether they touch an enemy or a mushroom: infantry,
// rifleman, sapper, flamethrower, falling paratrooper, grid paratrooper, mushroom, in this
// order. The first thing touched takes the hit and the shot is gone.

namespace rz {

class TSprite;

// The seven tests of a bullet (rocket false) or a rocket.
void RunHitTests(TSprite* shot, bool rocket);

}  // namespace rz
