// A lost life with lives to spare: the hero reports his death from the move pass, and the
// restart clears the field and makes a new hero inside that same pass.

#include <ostream>
#include <set>
#include <string>

#include "gameplay/Avia_bomb.h"
#include "gameplay/Plane_nem.h"
#include "gameplay/Plane_rus.h"
#include "gameplay/Priz.h"
#include "gameplay/Raketa_N4.h"
#include "gameplay/Text.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

struct ClearedCase {
    const char* what;
    // Puts the object on the field, where the move pass reaches it after the hero's body.
    void (*make)(TSpriteEngine* engine);
};

// Each of these would act on the tick after the restart had cleared it away: the rocket is
// within 50 pixels of the new hero (400, 561), the planes' drop timers run out, the air-support
// bomb stands on its target, the score text would draw its number once more, and the bonus
// item at the left wall would start a new parabola with fresh draws.
const ClearedCase kClearedCases[] = {
    {"enemy rocket", [](TSpriteEngine* e) { new TRaketa_N4(e, 400, 530, 400, 600); }},
    {"enemy plane",
     [](TSpriteEngine* e) { (new TPlane_nem(e, 400, 100, 900, 100))->DropTimer = 1; }},
    {"friendly plane",
     [](TSpriteEngine* e) { (new TPlane_rus(e, 400, 100, 900, 100, 2))->DropTimer = 1; }},
    {"air-support bomb", [](TSpriteEngine* e) { new TAvia_bomb(e, 600, 100, 600, 100); }},
    {"score text", [](TSpriteEngine* e) { new TText(e, 300, 300, 4321); }},
    {"bonus item", [](TSpriteEngine* e) { new TPriz(e, 20, 300, 7); }},
};

void PrintTo(const ClearedCase& c, std::ostream* os) {
    *os << c.what;
}

class ClearedByTheRestart : public EnemyTest, public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(ClearedByTheRestart, HasNoFurtherEffectInThatPass) {
    B().LevelRunning = true;
    B().Lives = 2;
    GetParam().make(&E());
    // Sprites at the end of the list, so that the two new heroes inserted further up during
    // the pass do not push the object out of it.
    for (int i = 0; i < 4; ++i) (new TSprite(&E()))->SetZ(5000);
    TVostrik::KillHero(*form);
    // The death animation at rest on its last frame, one count before it is reported.
    TVostrik* oldBody = B().HeroBody;
    oldBody->AnimPos = kDeadPatterns - 1;
    oldBody->DoAnimate = false;
    oldBody->DeathDelay = 1;
    const int draws = R().calls;
    const int points = Points();
    const std::size_t texts = fp.fonts.texts.size();
    Tick();
    ASSERT_NE(B().HeroBody, oldBody) << "the level has restarted";
    EXPECT_EQ(B().Lives, 1);
    EXPECT_TRUE(B().HeroShooter->Alive);
    EXPECT_TRUE(B().HeroBody->Alive);
    EXPECT_TRUE(B().HeroShooter->Visible);
    EXPECT_EQ(B().EnemiesAlive, 0);
    const std::set<std::string> field{"vostrik", "redut", "tree", "elka", "mobject", "grib"};
    for (TSprite* s : E().Sprites)
        EXPECT_TRUE(s->IsDead || field.count(s->Name)) << s->Name << " lives on";
    // The new life's random sequence starts untouched, and nothing scores or shows a score.
    EXPECT_EQ(R().calls, draws) << "random draws";
    EXPECT_EQ(Points(), points) << "points";
    for (std::size_t i = texts; i < fp.fonts.texts.size(); ++i)
        EXPECT_NE(fp.fonts.texts[i].font, "PumpDemiBoldLet") << fp.fonts.texts[i].text << " drawn";
}

INSTANTIATE_TEST_SUITE_P(Objects, ClearedByTheRestart, ::testing::ValuesIn(kClearedCases),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace rz::test
