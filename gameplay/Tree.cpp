/*
 * Sets up a tree or stump and, during play, lets it stop shots near a point offset from its
 * centre. It joins the engine's standing layer on construction and must leave it on destruction,
 * or the layer would keep a dangling pointer.
 */
#include "gameplay/Tree.h"

#include "gameplay/GameAccess.h"
#include "gameplay/ShotStop.h"

namespace rz {

TTree::TTree(TSpriteEngine* engine, std::int32_t kind, float x, float y) : TSprite(engine) {
    SetX(x);
    SetY(y);
    Kind = kind;
    static constexpr const char* kImages[] = {"tree_1", "tree_2", "tree_3",
                                              "tree_4", "pen_1",  "pen_2"};
    if (kind >= 1 && kind <= 6) SetImageName(kImages[kind - 1]);
    SetZ(52);
    SetName("tree");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 1;
    CollideRadius = kind < 5 ? 15 : 20;
    if (Engine) Engine->Standing[kStandingTrees].Add(this);
}

TTree::~TTree() {
    if (Engine) Engine->Standing[kStandingTrees].Remove(this);
}

void TTree::DoMove(float Delta) {
    TSprite::DoMove(Delta);
    if (!Playing(this)) return;
    // Positive offsets lie lower on the screen: stumps stop shots 5 pixels above their centre,
    // trees 10 or 15 below.
    if (Kind >= 5)
        StopOneShot(this, X, Y - 5, 20);
    else if (Kind == 2 || Kind == 4)
        StopOneShot(this, X, Y + 10, 15);
    else
        StopOneShot(this, X, Y + 15, 15);
}

}  // namespace rz
