// The planes and the air-support bombs: where the spawns send them, the friendly plane's
// bombs and its hold on the air-support slot, the enemy plane's paratroopers, and the blast.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/Avia_bomb.h"
#include "gameplay/Nemec_5.h"
#include "gameplay/Nemec_6.h"
#include "gameplay/Plane_nem.h"
#include "gameplay/Plane_rus.h"
#include "gameplay/Ten.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

class PlaneTest : public EnemyTest {
  protected:
    // Dead sprites are swept before the move, so one that dies during the last move is still in
    // the engine's list when Step returns and its fields can be read. The tests rely on this when
    // they look at a plane or bomb just after it has gone.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            E().Dead();
            E().Move(1);
        }
    }
    // The cast is unchecked: the name passed in must belong to sprites of class T, or the pointers
    // are wrong.
    template <class T>
    std::vector<T*> LiveOf(const std::string& name) {
        std::vector<T*> out;
        for (TSprite* s : Live(name)) out.push_back(static_cast<T*>(s));
        return out;
    }
};

// --- where the spawns send them ---

TEST_F(PlaneTest, TheEnemyPlaneCrossesAtFiftyToOneHundredFortyNine) {
    struct Case {
        int side, start, target;
        float x, y, tx, ty;
    };
    // Side 0 starts at X -20 and flies right, side 1 starts at 820 and flies left. The two other
    // draws are added to 50, so 0 gives Y 50 and 99 gives Y 149.
    const Case cases[] = {{0, 0, 99, -20, 50, 820, 149}, {1, 99, 0, 820, 149, -20, 50}};
    for (const Case& c : cases) {
        // Each pair is a scripted random value and the range it must be asked for, in the order
        // side, start height, target height. The check on Pending below shows that the spawn used
        // up the three draws.
        Script({{c.side, 2}, {c.start, 100}, {c.target, 100}});
        // Plays keeps a running total, so the second case has to compare against the count before
        // its own spawn.
        const int sounds = Plays("AIRPLANE");
        GP().SpawnEnemyPlane();
        ASSERT_EQ(R().Pending(), 0u);
        auto planes = LiveOf<TPlane_nem>("plane_nem");
        ASSERT_EQ(planes.size(), 1u);
        TPlane_nem* p = planes[0];
        EXPECT_FLOAT_EQ(p->X, c.x);
        EXPECT_FLOAT_EQ(p->Y, c.y);
        EXPECT_FLOAT_EQ(p->TargetX, c.tx);
        EXPECT_FLOAT_EQ(p->TargetY, c.ty);
        EXPECT_EQ(p->MirrorX, c.side == 0) << "mirrored when flying right";
        EXPECT_EQ(p->ImageName, "plane_nem");
        EXPECT_EQ(p->Z, 1005);
        EXPECT_FLOAT_EQ(p->ScaleX, 0.7f);
        EXPECT_FLOAT_EQ(p->Speed, 1);
        EXPECT_EQ(p->DropTimer, 150);
        EXPECT_TRUE(p->AnimLooped);
        EXPECT_FLOAT_EQ(p->AnimSpeed, 0.05f);
        ASSERT_NE(p->Shadow, nullptr);
        EXPECT_EQ(p->Shadow->MirrorX, c.side == 0);
        EXPECT_EQ(Plays("AIRPLANE") - sounds, 1);
        EXPECT_FALSE(B().BonusTable[bsAirSupport].Active) << "only the friendly plane holds it";
        // Ends this plane so that the next case again finds exactly one, and shows that the shadow
        // goes with its owner.
        p->Dead();
        EXPECT_TRUE(p->Shadow->IsDead);
    }
}

TEST_F(PlaneTest, TheFriendlyPlaneCrossesAtFortyToThreeHundredFiftyOne) {
    struct Case {
        int side, start, target;
        float x, y, tx, ty;
    };
    // Heights here are 40 plus a draw below 312: 0 gives 40 and 311 gives 351.
    const Case cases[] = {{0, 311, 0, -20, 351, 820, 40}, {1, 0, 311, 820, 40, -20, 351}};
    for (const Case& c : cases) {
        // The call is raised by hand because CallAirSupport lowers it again, as checked below.
        GP().AirSupportCalled = true;
        Script({{c.side, 2}, {c.start, 312}, {c.target, 312}});
        GP().CallAirSupport();
        ASSERT_EQ(R().Pending(), 0u);
        EXPECT_FALSE(GP().AirSupportCalled);
        auto planes = LiveOf<TPlane_rus>("plane_rus");
        ASSERT_EQ(planes.size(), 1u);
        TPlane_rus* p = planes[0];
        EXPECT_FLOAT_EQ(p->X, c.x);
        EXPECT_FLOAT_EQ(p->Y, c.y);
        EXPECT_FLOAT_EQ(p->TargetX, c.tx);
        EXPECT_FLOAT_EQ(p->TargetY, c.ty);
        EXPECT_EQ(p->MirrorX, c.side == 0);
        EXPECT_EQ(p->Level, 2);
        EXPECT_EQ(p->DropTimer, 100);
        EXPECT_EQ(p->Z, 1005);
        EXPECT_TRUE(B().BonusTable[bsAirSupport].Active);
        EXPECT_EQ(B().AirSupportPresent, 1);
        // The plane's death must give back both the bonus flag and the presence count; the second
        // case expects the count to be 1 again, not 2.
        p->Dead();
        EXPECT_FALSE(B().BonusTable[bsAirSupport].Active);
        EXPECT_EQ(B().AirSupportPresent, 0);
        EXPECT_TRUE(p->Shadow->IsDead);
    }
}

// --- the friendly plane ---

TEST_F(PlaneTest, TheFriendlyPlaneDropsABombEveryHundredTicksThenLeaves) {
    auto* p = new TPlane_rus(&E(), -20, 100, 820, 100, 2);
    // One tick short of the drop timer's 100, so the bomb has to come on the very next step.
    Step(99);
    EXPECT_TRUE(Live("avia_bomb").empty());
    // Queued only now, so that the draws are there for the step that drops. The 37 is added to the
    // bomb's own Y: 140 + 37 = 177.
    Script({{37, 150}, {1, 2}});  // the bomb's target, then its spin
    Step();
    ASSERT_EQ(R().Pending(), 0u);
    auto bombs = LiveOf<TAvia_bomb>("avia_bomb");
    ASSERT_EQ(bombs.size(), 1u);
    TAvia_bomb* b = bombs[0];
    EXPECT_FLOAT_EQ(p->X, 80);
    EXPECT_FLOAT_EQ(b->X, 80);
    // 40 below the plane, which flies at 100.
    EXPECT_FLOAT_EQ(b->Y, 140);
    EXPECT_FLOAT_EQ(b->TargetX, 130) << "always 50 to the right";
    EXPECT_FLOAT_EQ(b->TargetY, 177);
    EXPECT_EQ(b->Spin, 1);
    EXPECT_EQ(b->Z, 1005);
    EXPECT_EQ(b->DrawMode, 1);
    EXPECT_FLOAT_EQ(b->ScaleX, 0.39f);
    EXPECT_EQ(p->DropTimer, 100);
    // Over the whole crossing: eight bombs, each 100 pixels of flight after the one before,
    // then the plane is gone with its hold on the slot. A bomb lives less than 100 ticks
    // here, so a new one shows as one more in the air.
    std::vector<float> dropsAt{b->StartX};
    // The 99 steps and the one that dropped the first bomb are already behind it.
    int ticks = 100;
    // The limit ends the loop if the plane never dies; the whole crossing is 840 pixels at one a
    // tick.
    while (!p->IsDead && ticks < 1000) {
        const std::size_t before = Live("avia_bomb").size();
        Step();
        ++ticks;
        if (Live("avia_bomb").size() > before) {
            // The plane flies right, so the bomb with the largest StartX is the latest. The
            // initial value only has to lie left of any drop.
            float newest = -1000;
            for (TAvia_bomb* bomb : LiveOf<TAvia_bomb>("avia_bomb"))
                newest = std::max(newest, bomb->StartX);
            dropsAt.push_back(newest);
        }
    }
    // The eighth bomb falls at 80 + 7 * 100 = 780. A ninth would be due at 880, beyond the plane's
    // end at 820.
    EXPECT_EQ(dropsAt, (std::vector<float>{80, 180, 280, 380, 480, 580, 680, 780}));
    EXPECT_FLOAT_EQ(p->X, 820) << "it goes at the far side";
    EXPECT_TRUE(p->Shadow->IsDead);
    EXPECT_EQ(B().AirSupportPresent, 0);
    EXPECT_FALSE(B().BonusTable[bsAirSupport].Active);
}

TEST_F(PlaneTest, AFriendlyPlaneClearedEarlyDropsNothingAndFreesTheSlot) {
    auto* p = new TPlane_rus(&E(), -20, 100, 820, 100, 2);
    // Half of the 100 ticks to the first drop, so clearing the field comes before any bomb.
    Step(50);
    GP().ClearBattlefield();
    EXPECT_TRUE(p->IsDead);
    EXPECT_EQ(B().AirSupportPresent, 0);
    EXPECT_FALSE(B().BonusTable[bsAirSupport].Active);
    // Long enough to pass the tick at which the drop was due, had the plane lived.
    Step(100);
    EXPECT_TRUE(Live("avia_bomb").empty());
}

TEST_F(PlaneTest, TheFriendlyPlaneLeavesWhenTheLevelChanges) {
    auto* p = new TPlane_rus(&E(), -20, 100, 820, 100, 2);
    // Makes the drop due on the same step as the level check, which shows which of the two comes
    // first.
    p->DropTimer = 1;
    // The plane was built for level 2, its last constructor argument, so it no longer matches the
    // current level.
    form->G.CurrentLevel = 3;
    Step();
    EXPECT_TRUE(p->IsDead);
    EXPECT_TRUE(Live("avia_bomb").empty()) << "it leaves before its drop";
    EXPECT_EQ(B().AirSupportPresent, 0);
}

TEST_F(PlaneTest, PlanesHoldStillOutsidePlayWhileTheirShadowsFollow) {
    auto* rus = new TPlane_rus(&E(), 100, 100, 820, 100, 2);
    auto* nem = new TPlane_nem(&E(), 600, 200, -20, 200);
    form->G.GameState = gsPause;
    // More than either drop timer, 100 and 150, so a timer that kept running would show up in the
    // checks below.
    Step(200);
    for (TSentSprite* p : {static_cast<TSentSprite*>(rus), static_cast<TSentSprite*>(nem)}) {
        EXPECT_FALSE(p->DoAnimate);
    }
    EXPECT_FLOAT_EQ(rus->X, 100);
    EXPECT_EQ(rus->DropTimer, 100);
    EXPECT_FLOAT_EQ(nem->X, 600);
    EXPECT_EQ(nem->DropTimer, 150);
    for (auto [shadow, owner] :
         {std::pair<TTen*, TSprite*>{rus->Shadow, rus}, {nem->Shadow, nem}}) {
        // The shadow is placed in the paused ticks too, 20 to the left and 15 above its plane, and
        // one depth below the plane's 1005.
        EXPECT_FLOAT_EQ(shadow->X, owner->X - 20);
        EXPECT_FLOAT_EQ(shadow->Y, owner->Y - 15);
        EXPECT_EQ(shadow->Z, 1004);
    }
    form->G.GameState = gsGame;
    // A single step in play moves each plane one pixel its own way and takes one tick off each
    // timer, so the pause left nothing to catch up.
    Step();
    EXPECT_FLOAT_EQ(rus->X, 101);
    EXPECT_FLOAT_EQ(nem->X, 599);
    EXPECT_EQ(rus->DropTimer, 99);
    EXPECT_EQ(nem->DropTimer, 149);
}

// --- the air-support bomb ---

TEST_F(PlaneTest, TheBombSpinsAsItFallsAndBlastsWhereItArrives) {
    for (int spin : {0, 1}) {
        // The draw picks the direction of the spin: 0 turns the angle down, 1 turns it up.
        Script({{spin, 2}});
        auto* b = new TAvia_bomb(&E(), 300, 300, 350, 300);
        Step(10);
        // Ten ticks at 0.005 each. The tolerance allows for the rounding of repeated float
        // additions.
        EXPECT_NEAR(b->Angle, (spin ? 0.05f : -0.05f), 1e-5);
        form->G.GameState = gsPause;
        Step(10);
        EXPECT_NEAR(b->Angle, (spin ? 0.05f : -0.05f), 1e-5) << "it hangs in the air";
        EXPECT_FLOAT_EQ(b->X, 310);
        form->G.GameState = gsGame;
        const int booms = Plays("Explosion");
        // Starts at the ten steps made in play; the ten paused ones are left out because the bomb
        // did not move in them.
        int ticks = 10;
        while (!b->IsDead && ticks < 100) {
            Step();
            ++ticks;
        }
        // The 50 pixels from 300 to 350 take 50 ticks, and the blast comes on the tick after.
        EXPECT_EQ(ticks, 51);
        EXPECT_EQ(Plays("Explosion") - booms, 1);
        bool dust = false;
        // The cloud must stand exactly where the bomb ended and one depth in front of it, 1006
        // against 1005.
        for (TSprite* s : Live("dust"))
            dust |= s->ImageName == "dust_3" && s->Z == 1006 && s->X == b->X && s->Y == b->Y;
        EXPECT_TRUE(dust);
    }
}

TEST_F(PlaneTest, TheBlastScoresLivingEnemiesInReachAndTakesMushroomsForNothing) {
    for (bool x5 : {false, true}) {
        const std::vector<std::string> field{"vostrik", "redut", "tree", "elka", "mobject"};
        // Only sprites with these names stay. The rest are removed so that enemies, mushrooms and
        // score texts of the first round cannot be hit or counted in the second.
        for (TSprite* s : E().Sprites)
            if (std::find(field.begin(), field.end(), s->Name) == field.end()) s->Dead();
        E().Dead();
        form->G.PendingScore = 0;
        B().BonusTable[bsPointsX5].Active = x5;
        // Plain sprites that carry only a name and a position are enough here: the blast picks its
        // victims by name and distance.
        auto make = [&](const char* name, float x, float y) {
            auto* s = new TSprite(&E());
            s->SetName(name);
            s->SetPos(x, y);
            return s;
        };
        std::vector<TSprite*> hit, spared;
        for (const char* name : {"nemec", "nemec_3", "nemec_4", "nemec_5", "nemec_6", "nemec_7"})
            hit.push_back(make(name, 300 - 99.9f, 300));
        // Well inside the blast at 5 pixels, so only their names can spare them.
        for (const char* name : {"raketa", "plane_nem", "bonus", "bullet"})
            spared.push_back(make(name, 305, 300));
        spared.push_back(make("nemec_4", 300, 400));  // exactly 100 away
        make("nemec", 300, 290)->Dead();              // already dead: no points
        // The extra 10 matches a reach measured from a point 10 above the mushroom's position.
        // That puts this one 99.9 away and the far one, at (400, 310), exactly 100 away, which is
        // already out of reach.
        auto* near = new TGrib(&E(), 1, 300, 300 + 99.9f + 10, 1, 1);
        auto* far = new TGrib(&E(), 1, 400, 310, 1, 1);
        auto* b = new TAvia_bomb(&E(), 300, 300, 300, 300);  // arrives at once
        // The move pass alone: the dead one is still in the list, as within the pass that
        // killed it.
        E().Move(1);
        EXPECT_TRUE(b->IsDead);
        for (TSprite* s : hit) EXPECT_TRUE(s->IsDead) << s->Name;
        for (TSprite* s : spared) EXPECT_FALSE(s->IsDead) << s->Name;
        EXPECT_TRUE(near->IsDead);
        EXPECT_FALSE(far->IsDead);
        const int factor = x5 ? 5 : 1;
        // Six enemies at 100 and the bomb's 40 make 640, or 3200 with the bonus. The bonus
        // multiplies the bomb's share as well.
        EXPECT_EQ(form->G.PendingScore, (6 * 100 + 40) * factor)
            << "the mushrooms give nothing, the bomb its 40";
        // One text for each of the six enemies hit and one for the bomb; the mushroom and the
        // enemy that was already dead get none.
        EXPECT_EQ(Live("text").size(), 7u);
        B().BonusTable[bsPointsX5].Active = false;
    }
}

TEST_F(PlaneTest, ABombWithNothingInReachStillGivesItsForty) {
    form->G.PendingScore = 0;
    // Start and target are the same point, so the bomb blasts on its first step.
    new TAvia_bomb(&E(), 600, 100, 600, 100);
    Step();
    EXPECT_EQ(form->G.PendingScore, 40);
}

// --- the enemy plane's paratroopers ---

struct DropCase {
    const char* what;
    const char* background;
    float x;  // where the plane stands at its drop
    int col;  // the column under it
    bool drops;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.what;
}

// Column c lies between 35 (c - 1) + 1 and 35 c + 1; its centre is 35 c - 17.
const DropCase kDropCases[] = {
    {"fon_1 bars column 5", "fon_1", 158, 5, false},
    {"fon_1 bars column 9", "fon_1", 298, 9, false},
    {"fon_1 bars column 14", "fon_1", 473, 14, false},
    {"fon_1 bars column 20", "fon_1", 683, 20, false},
    {"fon_1 leaves column 6", "fon_1", 193, 6, true},
    {"fon_2 bars column 6", "fon_2", 193, 6, false},
    {"fon_2 bars column 12", "fon_2", 403, 12, false},
    {"fon_2 bars column 17", "fon_2", 578, 17, false},
    {"fon_2 bars column 19", "fon_2", 648, 19, false},
    {"fon_2 leaves column 5", "fon_2", 158, 5, true},
    {"fon_3 bars column 8", "fon_3", 263, 8, false},
    {"fon_3 leaves column 9", "fon_3", 298, 9, true},
    {"another background bars nothing", "fon_9", 263, 8, true},
    {"the band starts at 10", "fon_1", 10, 1, true},
    {"below 10 nothing drops", "fon_1", 9.5f, 1, false},
    {"the band ends at 780", "fon_1", 780, 23, true},
    {"past 780 nothing drops", "fon_1", 780.5f, 23, false},
    {"on a column boundary the lookup gives column 1", "fon_1", 106, 1, true},
};

// Takes the plane's stepping helpers from PlaneTest and one row of the table from the parameter
// interface.
class Drop : public PlaneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, AParatrooperUnlessTheColumnIsBarredOrThePlaneOutsideTheBand) {
    const DropCase& c = GetParam();
    Level().BackgroundImage = c.background;
    // Both kinds of paratrooper are tried for each row: 0 falls straight down, 1 becomes a walker.
    for (int kind : {0, 1}) {
        // One pixel a tick to the right: the drop comes after this tick's step.
        auto* p = new TPlane_nem(&E(), c.x - 1, 100, c.x + 499, 100);
        // With one tick left, the next step counts down to the drop, after the plane has moved
        // onto the X under test.
        p->DropTimer = 1;
        // Scripted only where a drop is expected. A barred column or a plane outside the band must
        // not draw a random number at all, which the count of calls confirms.
        if (c.drops) Script({{kind, 2}});
        const int calls = R().calls;
        Step();
        ASSERT_FLOAT_EQ(p->X, c.x);
        EXPECT_EQ(p->DropTimer, 150) << "the timer starts again either way";
        EXPECT_EQ(R().calls - calls, c.drops ? 1 : 0);
        auto straight = LiveOf<TNemec_6>("nemec_6");
        auto walkers = LiveOf<TNemec_5>("nemec_5");
        if (!c.drops) {
            EXPECT_TRUE(straight.empty());
            EXPECT_TRUE(walkers.empty());
        } else {
            const int col = c.col;
            // Column 6 gives 35 * 6 - 17 = 193. The paratrooper is set to the centre of the
            // column, not to the plane's X: a plane at 10 drops it at 18, one at 780 at 788.
            const float cx = 35.0f * static_cast<float>(col) - 17;
            if (kind == 0) {
                ASSERT_EQ(straight.size(), 1u);
                EXPECT_TRUE(walkers.empty());
                EXPECT_FLOAT_EQ(straight[0]->X, cx);
                // 40 below the plane's 100.
                EXPECT_FLOAT_EQ(straight[0]->Y, 140);
                EXPECT_FLOAT_EQ(straight[0]->TargetX, cx);
                EXPECT_FLOAT_EQ(straight[0]->TargetY, 600);
            } else {
                ASSERT_EQ(walkers.size(), 1u);
                EXPECT_TRUE(straight.empty());
                EXPECT_FLOAT_EQ(walkers[0]->X, cx);
                EXPECT_FLOAT_EQ(walkers[0]->Y, 140);
                // The walker first heads for a point only 12 below its start, while the straight
                // one aims at 600.
                EXPECT_FLOAT_EQ(walkers[0]->TargetY, 152);
                EXPECT_EQ(walkers[0]->Col, col);
                EXPECT_EQ(walkers[0]->Row, 4) << "the row under Y 140";
            }
        }
        // Clears plane and paratroopers before the second kind, since the size checks count what
        // is on the field.
        for (TSprite* s : E().Sprites)
            if (s->Name == "nemec_5" || s->Name == "nemec_6" || s->Name == "plane_nem") s->Dead();
        E().Dead();
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, Drop, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlaneTest, AnEnemyPlaneCrossingTheScreenMakesFiveDrops) {
    auto* p = new TPlane_nem(&E(), -20, 100, 820, 100);
    std::vector<int> drops;
    int ticks = 0;
    std::size_t dropped = 0;
    while (!p->IsDead && ticks < 1000) {
        Step();
        ++ticks;
        std::size_t now = 0;
        // A bool adds 0 or 1, so this is the number of paratroopers of either kind in the list.
        for (TSprite* s : E().Sprites) now += s->Name == "nemec_6" || s->Name == "nemec_5";
        if (now > dropped) drops.push_back(ticks);
        // Follows the count down as well as up, so a paratrooper that leaves does not hide a later
        // drop.
        dropped = now;
    }
    // Every 150 ticks, with the plane at X 130, 280, 430, 580 and 730, which all lie inside the
    // band from 10 to 780. The sixth drop would come at tick 900, after the plane has gone.
    EXPECT_EQ(drops, (std::vector<int>{150, 300, 450, 600, 750}));
    // 840 pixels at one a tick, and one more tick in which the plane leaves.
    EXPECT_EQ(ticks, 841);
    EXPECT_TRUE(p->Shadow->IsDead);
}

}  // namespace
}  // namespace rz::test
