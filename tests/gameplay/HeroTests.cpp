// The hero: following the target, keys, firing, catching, dying; and his shots.

#include "gameplay/Granata.h"
#include "gameplay/M_Object.h"
#include "gameplay/Nemec.h"
#include "gameplay/Text.h"
#include "gameplay/VostrikBullet.h"
#include "gameplay/VostrikRoket.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Tests the hero, who is a pair of TVostrik sprites, the shooter and the body, both following the
// board's HeroTarget. Input comes in by setting that target or a key state, and Step then runs the
// engine. Shots are fired through the shooter or created directly, and the outcome is read from
// the live sprites, the pending score and the sounds. SetUp holds back spawning and clears the
// score so that totals start from zero. Queued random values fix what would otherwise vary, such
// as a rocket's sway.
class HeroTest : public GameTest {
  protected:
    void SetUp() override {
        StartGame(2);
        SkipTitle();
        GP().SpawnTimers.fill(100000);
        GP().InfantryPhase = 0;
        form->G.PendingScore = 0;
    }
    TVostrik& Shooter() { return *B().HeroShooter; }
    TVostrik& Body() { return *B().HeroBody; }
    // The sweep comes before the move, so a sprite that dies in the last tick can still be
    // examined when Step returns. Tests read such a sprite before they step again.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            E().Dead();
            E().Move(1);
        }
    }
    void HoldKey(int virtualKey, bool down) {
        // The keyboard state is indexed by scan code, so the virtual key has to be converted
        // first.
        fp.keyboard.down[TForm1::VirtualKeyToScanCode(virtualKey)] = down;
    }
};

TEST_F(HeroTest, FollowsTheTargetWithinItsLimits) {
    // The pair is held between 15 and 780: -500 gives 15, 2000 gives 780, and 779 passes
    // unchanged. One step covers the whole distance.
    const std::pair<int, float> cases[] = {{300, 300}, {-500, 15}, {2000, 780}, {779, 779}};
    for (auto [target, x] : cases) {
        B().HeroTarget.X = target;
        Step();
        EXPECT_FLOAT_EQ(Shooter().X, x) << target;
        EXPECT_FLOAT_EQ(Body().X, x) << target;
    }
    // The target itself is not held: the hero waits on the limit until it comes back.
    B().HeroTarget.X = -300;
    Step();
    EXPECT_EQ(B().HeroTarget.X, -300);
    EXPECT_FLOAT_EQ(Shooter().X, 15);
}

TEST_F(HeroTest, KeysMoveThePairTwoPixelsATick) {
    HoldKey(39, true);  // right
    Step();
    EXPECT_FLOAT_EQ(Body().X, 402);
    EXPECT_EQ(B().HeroTarget.X, 402);
    Step();
    // The numbers fit each half adding one pixel to the shared target in turn. From 400 the body
    // ends the first tick at 402; then the shooter goes to 403 and the body to 404. The shooter is
    // therefore one behind while a key is held.
    EXPECT_FLOAT_EQ(Shooter().X, 403);
    EXPECT_FLOAT_EQ(Body().X, 404);
    HoldKey(37, true);  // both: they cancel out
    Step();
    EXPECT_FLOAT_EQ(Body().X, 404);
    HoldKey(39, false);
    HoldKey(37, false);
    Step();
    // With no key down the target rests, and the shooter catches up within one tick.
    EXPECT_FLOAT_EQ(Shooter().X, Body().X);
}

TEST_F(HeroTest, FiresBulletsWithItsCooldown) {
    Shooter().Fire();
    ASSERT_EQ(Live("bullet").size(), 1u);
    EXPECT_FLOAT_EQ(Live("bullet")[0]->X, 407);
    EXPECT_EQ(Shooter().FireCooldown, 60);
    EXPECT_EQ(Shooter().ImageName, "vostrik_strelba");
    EXPECT_EQ(Plays("granat_effect"), 1);
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 1u) << "refused during the cooldown";
    // After 59 ticks one is left of the cooldown and the shot is refused; the single step that
    // follows frees it.
    Step(59);
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 1u);
    Step();
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 2u);
    // The rate-of-fire bonus halves the cooldown; the rockets bonus fires rockets.
    B().BonusTable[bsRateOfFire].Active = true;
    // The third value is Active, the fourth the Counter of shots left and the fifth the Timer. One
    // rocket takes the counter from 30 to 29.
    B().BonusTable[bsRockets] = {5, 250, true, 30, 0};
    // The second bullet started a full cooldown of 60, which must run out before the bonus can
    // show its 30.
    Step(60);
    Shooter().Fire();
    EXPECT_EQ(Shooter().FireCooldown, 30);
    ASSERT_EQ(Live("roket").size(), 1u);
    EXPECT_FLOAT_EQ(Live("roket")[0]->X, 415);
    EXPECT_EQ(B().BonusTable[bsRockets].Counter, 29);
    EXPECT_EQ(Plays("shoot"), 1);
}

TEST_F(HeroTest, RefusesFireBeforeTheTitleHasGone) {
    // SetUp has already skipped the title, so the flag is put back to the state that holds while
    // it is up.
    B().LevelRunning = false;
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 0u);
}

TEST_F(HeroTest, TheShootingAnimationReturnsToIdle) {
    Shooter().Fire();
    int ticks = 0;
    while (Shooter().ImageName == "vostrik_strelba" && ticks < 100) {
        Step();
        ++ticks;
    }
    EXPECT_EQ(Shooter().ImageName, "vostrik_diwet");
    EXPECT_FLOAT_EQ(Shooter().AnimSpeed, 0.01f);
    EXPECT_TRUE(Shooter().AnimLooped);
    EXPECT_EQ(ticks, 14);  // 4 patterns at 0.3 a tick: past 4 on the 14th step
}

TEST_F(HeroTest, CatchesABonusItemThatTouchesIt) {
    // The catch goes by name and distance, so a plain sprite named "bonus" will do. It lies about
    // 22 pixels from the shooter.
    auto* item = new TSprite(&E());
    item->Name = "bonus";
    item->CollideRadius = 10;
    item->X = Shooter().X + 20;
    item->Y = Shooter().Y + 10;
    Step();
    EXPECT_TRUE(item->IsDead);
    EXPECT_EQ(Shooter().ImageName, "vostrik_priz");
    // The catch raises the shooter's depth to 100, and it drops back to 55 when the animation
    // ends.
    EXPECT_EQ(Shooter().Z, 100);
    EXPECT_TRUE(B().HeroCatching);
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 0u) << "no fire during a catch";
    int ticks = 0;
    while (B().HeroCatching && ticks < 200) {
        Step();
        ++ticks;
    }
    EXPECT_EQ(Shooter().ImageName, "vostrik_diwet");
    EXPECT_EQ(Shooter().Z, 55);
}

TEST_F(HeroTest, AGrenadeKillsTheHeroOnceAndTheDeathIsReportedAfterItsDelay) {
    B().Lives = 3;
    auto* g1 = new TGranata(&E());
    auto* g2 = new TGranata(&E());
    // Both grenades go off, but the second finds the hero already dead, so one life is lost: 3
    // becomes 2.
    g1->Dead();
    g2->Dead();
    EXPECT_EQ(Plays("granat_effect"), 2);
    EXPECT_FALSE(Shooter().Alive);
    EXPECT_FALSE(Shooter().Visible);
    EXPECT_FALSE(Body().Alive);
    EXPECT_EQ(Body().ImageName, "vostrik_dead");
    EXPECT_TRUE(B().BonusResetPending);
    TVostrik* oldBody = &Body();
    // The death animation is restarted on every tick once it has come to rest, so the count
    // runs once per return to the last frame.
    int ticks = 0;
    std::vector<int> counted;
    // A new body in HeroBody marks the end of the death, so the old one is read only while it is
    // still the current one.
    while (B().HeroBody == oldBody && ticks < 2000) {
        const int before = oldBody->DeathDelay;
        Step();
        ++ticks;
        if (B().HeroBody == oldBody && oldBody->DeathDelay != before) counted.push_back(ticks);
    }
    // 8 patterns at 0.1 a tick: the last frame is first reached on tick 81. From then on the
    // animation is switched on again every tick, creeps past the end and drops back onto the
    // last frame every 11 ticks; each return counts one of the 30.
    ASSERT_EQ(counted.size(), 29u);
    for (std::size_t i = 0; i < counted.size(); ++i)
        EXPECT_EQ(counted[i], 81 + 11 * static_cast<int>(i));
    EXPECT_EQ(ticks, 81 + 29 * 11);
    EXPECT_EQ(B().Lives, 2);
}

TEST_F(HeroTest, AKilledHeroStillFiresOnceFromHisHiddenShooter) {
    TVostrik::KillHero(*form);
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 1u);
    // 100 ticks would clear a cooldown of 60 if it were still running.
    Step(100);
    Shooter().Fire();
    EXPECT_EQ(Live("bullet").size(), 1u) << "the cooldown counts only while alive";
}

// Adds nothing to the hero's fixture; it groups the shot tests under a suite name of their own.
class ShotTest : public HeroTest {};

TEST_F(ShotTest, EnemiesAreHitBeforeMushrooms) {
    const TGridCell& cell = B().Cell(8, 8);
    // The mushroom lies within the bullet's reach as well, so its unchanged stage of 1 shows that
    // the shot was spent on the soldier.
    auto* grib = new TGrib(&E(), 1, cell.CenterX, cell.CenterY + 10, 8, 8);
    auto* n = new TNemec(&E(), cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, 8, 8);
    n->SetZ(60);  // moved after the bullet, so it stands still when hit
    new TVostrikBullet(&E(), cell.CenterX, cell.CenterY);
    Step();
    EXPECT_TRUE(n->IsDead);
    EXPECT_FALSE(grib->IsDead);
    EXPECT_EQ(grib->DamageStage, 1);
    EXPECT_EQ(form->G.PendingScore, 20);
}

TEST_F(ShotTest, TheTableOfEnemiesInItsOrder) {
    struct Enemy {
        const char* name;
        int points;
        bool burst;
    };
    const Enemy enemies[] = {{"nemec_4", 50, false},
                             {"nemec_3", 60, true},
                             {"nemec_7", 45, true},
                             {"nemec_6", 70, true}};
    for (const Enemy& e : enemies) {
        // Plain sprites carrying an enemy's name and radius stand still, and the hit is matched by
        // name. Points and burst therefore come from the shot's side, without the enemy's own
        // behaviour.
        auto* enemy = new TSprite(&E());
        enemy->Name = e.name;
        enemy->CollideRadius = 23;
        enemy->X = 300;
        enemy->Y = 300;
        form->G.PendingScore = 0;
        // The play count runs on through the loop, so each round compares against its own start.
        const int bursts = Plays("Explosion");
        new TVostrikBullet(&E(), 300, 320);
        Step();
        EXPECT_TRUE(enemy->IsDead) << e.name;
        EXPECT_EQ(form->G.PendingScore, e.points) << e.name;
        EXPECT_EQ(Plays("Explosion") - bursts, e.burst ? 1 : 0) << e.name;
        EXPECT_EQ(Live("bullet").size(), 0u);
    }
    // Sapper and rifleman both in reach: the rifleman comes first in the order.
    auto* sapper = new TSprite(&E());
    sapper->Name = "nemec_3";
    sapper->CollideRadius = 23;
    sapper->X = sapper->Y = 300;
    auto* rifleman = new TSprite(&E());
    rifleman->Name = "nemec_4";
    rifleman->CollideRadius = 23;
    rifleman->X = rifleman->Y = 300;
    new TVostrikBullet(&E(), 300, 310);
    Step();
    EXPECT_TRUE(rifleman->IsDead);
    EXPECT_FALSE(sapper->IsDead);
}

TEST_F(ShotTest, TwoShotsOnOneEnemy) {
    auto* a = new TSprite(&E());
    a->Name = "nemec_3";
    a->CollideRadius = 23;
    a->X = a->Y = 300;
    auto* grib = new TGrib(&E(), 1, 300, 312, 9, 9);
    // Both bullets act in one Move with no sweep between them, so the second still meets the enemy
    // the first has killed.
    new TVostrikBullet(&E(), 300, 305);
    new TVostrikBullet(&E(), 300, 306);
    Step();
    EXPECT_TRUE(a->IsDead);
    EXPECT_EQ(grib->DamageStage, 2) << "the second shot passes the dead enemy";
}

TEST_F(ShotTest, ARocketDestroysAnOrdinaryMushroomForNoPoints) {
    auto* grib = new TGrib(&E(), 2, 300, 300, 9, 9);
    // One hit leaves the mushroom standing, so its death below is the rocket's work and not the
    // last of its stages.
    grib->Damage();
    fp.random.Push(0, 78);
    new TVostrikRoket(&E(), 300, 300);
    Step();
    EXPECT_TRUE(grib->IsDead);
    EXPECT_EQ(form->G.PendingScore, 0);
    EXPECT_EQ(B().Cell(9, 9).GribCount, 0);
}

TEST_F(ShotTest, ARocketOfAmplitudeZeroTrembles) {
    // This draw, of range 78, sets the rocket's amplitude when it is built, so it must be queued
    // before the constructor runs.
    fp.random.Push(0, 78);
    auto* r = new TVostrikRoket(&E(), 300, 500);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Step();
        xs.push_back(r->X);
    }
    // Even at amplitude zero the rocket shifts one pixel a tick: right, left, left, right, and is
    // back at 300 after four.
    EXPECT_EQ(xs, (std::vector<float>{301, 300, 299, 300}));
}

TEST_F(ShotTest, APrizeMushroomReleasesItsItems) {
    int items = 0;
    GP().Later.Priz = [&](TSpriteEngine*, float x, float y, std::int32_t fourth) {
        ++items;
        EXPECT_FLOAT_EQ(x, 300);
        EXPECT_FLOAT_EQ(y, 302);  // where the bullet stood when it hit
        EXPECT_EQ(fourth, 7);
    };
    auto* grib = new TGrib(&E(), 7, 300, 310, 9, 9);
    // The queued 3 leads to five items from the one hit.
    fp.random.Push(3, 4);
    new TVostrikBullet(&E(), 300, 302);
    Step();
    EXPECT_TRUE(grib->IsDead);
    EXPECT_EQ(items, 5);
    EXPECT_EQ(form->G.PendingScore, 10);
}

TEST_F(ShotTest, TheMagnetTiesTheBulletToTheShooter) {
    auto* b = static_cast<TVostrikBullet*>(new TVostrikBullet(&E(), 100, 500));
    Step();
    EXPECT_FLOAT_EQ(b->X, 100);
    EXPECT_FLOAT_EQ(b->MagnetPull, 1);
    B().BonusTable[bsMagnet].Active = true;
    Step();
    // The bullet jumps from 100 to the shooter's x plus 7, the same offset at which a fired bullet
    // starts. The pull begins to shrink only once the bonus is on.
    EXPECT_FLOAT_EQ(b->X, Shooter().X + 7);
    EXPECT_FLOAT_EQ(b->MagnetPull, 0.995f);
}

TEST_F(ShotTest, ALampPostStopsABulletWithinReachOfItsFoot) {
    new TM_Object(&E(), 1, 234, 187);
    // Fired straight up the line of the foot, so x adds nothing to the distance and y alone
    // decides when it stops.
    auto* b = new TVostrikBullet(&E(), 264, 320);
    int ticks = 0;
    while (!b->IsDead && ticks < 100) {
        Step();
        ++ticks;
    }
    ASSERT_TRUE(b->IsDead);
    // Stopped once its centre came within 12 pixels of (264, 288).
    EXPECT_LT(b->Y - 288, 12.0f);
    // The lower bound shows that the bullet stopped as soon as it came into reach and did not fly
    // on.
    EXPECT_GE(b->Y - 288, 10.0f);
    EXPECT_EQ(Live("dust").size(), 1u);
}

}  // namespace
}  // namespace rz::test
