#pragma once
// Game objects that the controller, the mushrooms and the shots make but that are built
// elsewhere (bonus items, sappers, riflemen, flamethrowers, planes). Their makers are set
// where those classes live; an unset maker makes nothing. The random values the callers draw
// for them are drawn all the same, so the game's sequence of Random calls does not change.

#include <cstdint>
#include <functional>

namespace rz {

class TSpriteEngine;

struct TLaterObjects {
    // TPriz (Engine, X, Y, an Integer it ignores).
    std::function<void(TSpriteEngine*, float x, float y, std::int32_t)> Priz;
    // TNemec_3, TNemec_4, TNemec_7 and TPlane_nem (Engine, X, Y, TargetX, TargetY).
    std::function<void(TSpriteEngine*, float x, float y, float tx, float ty)> Nemec3;
    std::function<void(TSpriteEngine*, float x, float y, float tx, float ty)> Nemec4;
    std::function<void(TSpriteEngine*, float x, float y, float tx, float ty)> Nemec7;
    std::function<void(TSpriteEngine*, float x, float y, float tx, float ty)> PlaneNem;
    // TPlane_rus (Engine, X, Y, TargetX, TargetY, Level).
    std::function<void(TSpriteEngine*, float x, float y, float tx, float ty, std::int32_t level)>
        PlaneRus;
};

}  // namespace rz
