/*
 * Runs the hero as two sprites that follow the same HeroTarget and keys: variant 0 fires and plays
 * the catch, variant 1 walks and plays the death. They share HeroTarget and HeroCatching through
 * the battlefield. KillHero marks both as not alive and starts the body's death animation; DoMove
 * then waits on its last frame and reports to the controller.
 */
#include "gameplay/Vostrik.h"

#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/VostrikBullet.h"
#include "gameplay/VostrikRoket.h"
#include "sprites/SafeConvert.h"

namespace rz {

TVostrik::TVostrik(TSpriteEngine* engine, std::uint8_t variant) : TAnimatedSprite(engine) {
    Variant = variant;
    TBattlefield& battle = BattleOf(this);
    battle.HeroCatching = false;
    WalkCountdown = 40;
    RestartIdle = true;
    SetName("vostrik");
    if (variant == 1) {
        SetImageName("vostrik");
        SetZ(56);
    } else {
        SetImageName("vostrik_diwet");
        SetZ(55);
    }
    Alive = true;
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.78f;
    CollideRadius = 15;
    MinX = 15;
    MaxX = FormOf(this).Device.Width() - 20;
    DeathDelay = 30;
}

TVostrik::~TVostrik() {
    // The battlefield's references must never outlive the sprites.
    TBattlefield& battle = BattleOf(this);
    // Compared with this, so that destroying an old hero does not clear a pointer already given to
    // a new one.
    if (battle.HeroBody == this) battle.HeroBody = nullptr;
    if (battle.HeroShooter == this) battle.HeroShooter = nullptr;
}

void TVostrik::Dead() {
    TAnimatedSprite::Dead();
}

void TVostrik::DoMove(float Delta) {
    TAnimatedSprite::DoMove(Delta);
    TForm1& form = FormOf(this);
    TBattlefield& battle = form.G.Battle;
    if (form.G.GameState != gsGame || !battle.LevelRunning) {
        DoAnimate = false;
        return;
    }
    DoAnimate = true;
    if (Alive) {
        // The catch is started with one frame less than the image has: of 10 patterns it plays 9,
        // so it ends on frame 8, which is the count minus 2.
        if (ImageName == "vostrik_priz" &&
            AnimPos == static_cast<float>(PatternCount(this, "vostrik_priz") - 2) && Variant == 0) {
            SetImageName("vostrik_diwet");
            battle.HeroCatching = false;
            SetZ(55);
        }
        if (!battle.HeroCatching) {
            Visible = true;
            DoAnimate = true;
        }
        bool step = false;
        const float targetX = static_cast<float>(battle.HeroTarget.X);
        // The hero jumps straight to the target and is then clamped: with MinX 15 and a target of
        // 3 it lands on 15, and on the next tick X > MinX fails, so no step is counted.
        if (targetX < X && X > static_cast<float>(MinX)) {
            SetX(targetX);
            if (X < static_cast<float>(MinX)) SetX(static_cast<float>(MinX));
            step = true;
        }
        if (targetX > X && X < static_cast<float>(MaxX)) {
            SetX(targetX);
            if (X > static_cast<float>(MaxX)) SetX(static_cast<float>(MaxX));
            step = true;
        }
        const bool right = form.Keyboard.Key(TForm1::VirtualKeyToScanCode(form.G.Keys[0]));
        const bool left = form.Keyboard.Key(TForm1::VirtualKeyToScanCode(form.G.Keys[1]));
        if (right && X < static_cast<float>(MaxX)) {
            SetX(X + 1);
            // Written back to the target, or the next tick would pull the hero back to where the
            // target was.
            battle.HeroTarget.X = RoundToInt(X);
            step = true;
        }
        if (left && X > static_cast<float>(MinX)) {
            SetX(X - 1);
            battle.HeroTarget.X = RoundToInt(X);
            step = true;
        }
        if (Variant == 0 && FireCooldown > 0) --FireCooldown;
        if (Variant == 1 && !battle.HeroCatching) {
            --WalkCountdown;
            // The walk restarts only when the hero has moved and at least 40 counted ticks have
            // passed, so steady walking does not rewind it on each tick.
            if (step && WalkCountdown < 1) {
                AnimPos = 0;
                SetAnim(ImageName, 0, PatternCount(this, ImageName), 0.2f, false, false, true, 0);
                WalkCountdown = 40;
            }
        }
        if (ImageName == "vostrik_strelba" &&
            AnimPos == static_cast<float>(PatternCount(this, "vostrik_strelba") - 1))
            SetImageName("vostrik_diwet");
        // RestartIdle lets the idle animation start once after a shot or a catch; without it each
        // tick would rewind to frame 0.
        if (Variant == 0 && !battle.HeroCatching && ImageName == "vostrik_diwet" && RestartIdle) {
            RestartIdle = false;
            AnimPos = 0;
            SetAnimKeepFlags("vostrik_diwet", 0, PatternCount(this, "vostrik_diwet"), 0.01f, true,
                             0);
        }
    }
    // Stands outside the Alive block because it serves the dead hero. The last frame is held until
    // the thirtieth tick on it, when DeathDelay reaches 0.
    if (ImageName == "vostrik_dead" && Variant == 1 &&
        AnimPos == static_cast<float>(PatternCount(this, "vostrik_dead") - 1)) {
        --DeathDelay;
        if (DeathDelay <= 0 && form.G.GProc) form.G.GProc->HeroKilled();
    }
    const std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->Name != "bonus" || s->IsDead) continue;
        // Measured from 10 pixels below the hero's centre; with radii 10 for the item and 15 for
        // the hero, it is caught below 25 pixels.
        if (!(Distance(s->X, s->Y, X, Y + 10) <
              static_cast<float>(s->CollideRadius + CollideRadius)))
            continue;
        // This removal is what pays the bonus, through TPriz::Dead; the IsDead test above then
        // keeps the hero's other sprite from catching the same item.
        s->Dead();
        if (Variant == 0) {
            AnimPos = 0;
            SetZ(100);
            battle.HeroCatching = true;
            SetImageName("vostrik_priz");
            SetAnim("vostrik_priz", 0, PatternCount(this, "vostrik_priz") - 1, 0.05f, false, false,
                    true, 0);
            RestartIdle = true;
        } else {
            AnimPos = 0;
            Visible = false;
            DoAnimate = false;
        }
        break;
    }
}

void TVostrik::Fire() {
    TForm1& form = FormOf(this);
    TBattlefield& battle = form.G.Battle;
    // Firing needs variant 0, a spent cooldown, no catch animation and a running level; otherwise
    // the call does nothing.
    if (Variant != 0 || FireCooldown != 0 || ImageName == "vostrik_priz" || !battle.LevelRunning)
        return;
    if (battle.BonusTable[bsRockets].Active) {
        new TVostrikRoket(Engine, X + 15, Y - 5);
        form.PlaySound("shoot");
    } else {
        new TVostrikBullet(Engine, X + 7, Y - 5);
        form.PlaySound("granat_effect");
    }
    SetImageName("vostrik_strelba");
    AnimPos = 0;
    SetAnim("vostrik_strelba", 0, PatternCount(this, "vostrik_strelba"), 0.3f, false, false, true,
            0);
    // DoMove counts this down by one per playing tick while the hero lives, so the rate-of-fire
    // bonus halves the wait.
    FireCooldown = battle.BonusTable[bsRateOfFire].Active ? 30 : 60;
    RestartIdle = true;
}

void TVostrik::Die() {
    // Alive must already be false, so KillHero clears it before calling; the shooter's variant has
    // no death animation here.
    if (Alive || Variant != 1) return;
    BattleOf(this).BonusResetPending = true;
    SetImageName("vostrik_dead");
    AnimPos = 0;
    SetAnim("vostrik_dead", 0, PatternCount(this, "vostrik_dead"), 0.1f, false, false, true, 0);
}

void TVostrik::KillHero(TForm1& form) {
    TBattlefield& battle = form.G.Battle;
    // The shooter's Alive flag is the gate: a second hit finds it false and cannot restart the
    // death animation.
    if (!battle.HeroShooter || !battle.HeroShooter->Alive) return;
    battle.HeroShooter->Alive = false;
    battle.HeroShooter->Visible = false;
    if (battle.HeroBody) {
        battle.HeroBody->Alive = false;
        battle.HeroBody->Die();
    }
}

}  // namespace rz
