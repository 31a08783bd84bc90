// The clearing of the battlefield at a stage's end and after a lost life, when a bonus item
// still in the air grants its bonus as it is cleared and that grant inserts sprites by depth
// in front of the ones the clearing has yet to reach.

#include <set>
#include <string>
#include <tuple>

#include "gameplay/Plane_nem.h"
#include "gameplay/Plane_rus.h"
#include "gameplay/Priz.h"
#include "gameplay/Raketa_N4.h"
#include "gameplay/Ten.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

enum class Plane { kEnemy, kFriendly };
enum class Grant { kFewerMushrooms, kMoreMushrooms };
enum class Clearing { kStageEnd, kLostLife };

using TailCase = std::tuple<Plane, Grant, Clearing>;

class ClearingTail : public EnemyTest, public ::testing::WithParamInterface<TailCase> {
  protected:
    static TTen* ShadowOf(const TSprite* s) {
        if (const auto* p = dynamic_cast<const TPlane_nem*>(s)) return p->Shadow;
        if (const auto* p = dynamic_cast<const TPlane_rus*>(s)) return p->Shadow;
        return nullptr;
    }
    bool IsPlane(const TSprite* s) { return s->Name == "plane_nem" || s->Name == "plane_rus"; }
    // Every living plane has its shadow, alive.
    void ExpectPlanesWithShadows(const char* when) {
        for (TSprite* s : E().Sprites) {
            if (!IsPlane(s) || s->IsDead) continue;
            TTen* shadow = ShadowOf(s);
            EXPECT_TRUE(shadow && !shadow->IsDead) << s->Name << " without its shadow " << when;
        }
    }
};

TEST_P(ClearingTail, ReachesTheWholeListAndNeverPartsAPlaneFromItsShadow) {
    const auto [plane, grant, clearing] = GetParam();
    B().Lives = 3;
    if (grant == Grant::kFewerMushrooms) {
        // Two mushrooms: the grant breaks both, with a dust cloud each.
        MushroomAt(8, 5);
        MushroomAt(8, 9);
    }
    // With every draw 0, "more mushrooms" plants one at (2, 2), with its dust, and its other
    // four tries find that cell taken. Either way two sprites go in far up the list.
    new TRaketa_N4(&E(), 100, 100, 100, 600);
    TSentSprite* flying = plane == Plane::kEnemy
                              ? static_cast<TSentSprite*>(new TPlane_nem(&E(), 400, 100, 900, 100))
                              : new TPlane_rus(&E(), 400, 100, 900, 100, 2);
    // Its first move brings the shadow to the depth just below the plane.
    flying->DoMove(1);
    auto* item = new TPriz(&E(), 300, 300, 0);
    item->SetImageName(grant == Grant::kFewerMushrooms ? "bonus_lopata" : "bonus_gr_plus");

    // The tail of the list: the shadow, the plane and the rocket made before it, the last two
    // at one depth, the newer in front.
    const std::size_t n = E().Sprites.size();
    ASSERT_GE(n, 3u);
    ASSERT_EQ(E().Sprites[n - 3], ShadowOf(flying));
    ASSERT_EQ(E().Sprites[n - 2], flying);
    ASSERT_EQ(E().Sprites[n - 1]->Name, "raketa");

    if (clearing == Clearing::kStageEnd) {
        // As the stage-complete screen does for the next level of the act.
        GP().ClearBattlefield();
        form->G.CurrentLevel += 1;
        GP().InitLevel();
    } else {
        GP().HeroKilled();
        ASSERT_EQ(B().Lives, 2);
    }

    EXPECT_TRUE(item->IsDead);
    ExpectPlanesWithShadows("after the clearing");
    // The restart after a lost life then breaks the mushroom that "more mushrooms" planted;
    // that dust comes after the clearing and stays.
    const int restartDust =
        clearing == Clearing::kLostLife && grant == Grant::kMoreMushrooms ? 1 : 0;
    const std::set<std::string> kept{"grib", "tree", "elka", "mobject", "redut", "vostrik"};
    int dust = 0;
    for (TSprite* s : E().Sprites) {
        if (s->IsDead) continue;
        if (s->Name == "dust")
            ++dust;
        else
            EXPECT_TRUE(kept.count(s->Name)) << s->Name << " at depth " << s->Z << " lives on";
    }
    EXPECT_EQ(dust, restartDust) << "dust clouds alive";
    EXPECT_EQ(Live("vostrik").size(), 2u) << "the new heroes";

    // The next ticks free what was cleared and move what is left.
    for (int i = 0; i < 3; ++i) {
        Tick();
        ExpectPlanesWithShadows("in the next ticks");
    }
    for (TSprite* s : E().Sprites) EXPECT_FALSE(IsPlane(s)) << s->Name << " is still there";
}

std::string TailName(const ::testing::TestParamInfo<TailCase>& info) {
    const auto [plane, grant, clearing] = info.param;
    std::string name = plane == Plane::kEnemy ? "EnemyPlane" : "FriendlyPlane";
    name += grant == Grant::kFewerMushrooms ? "_FewerMushrooms" : "_MoreMushrooms";
    name += clearing == Clearing::kStageEnd ? "_StageEnd" : "_LostLife";
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Tails, ClearingTail,
    ::testing::Combine(::testing::Values(Plane::kEnemy, Plane::kFriendly),
                       ::testing::Values(Grant::kFewerMushrooms, Grant::kMoreMushrooms),
                       ::testing::Values(Clearing::kStageEnd, Clearing::kLostLife)),
    TailName);

}  // namespace
}  // namespace rz::test
