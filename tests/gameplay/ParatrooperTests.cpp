// The falling paratrooper under its fading parachute.

#include "gameplay/Nemec_6.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

using ParatrooperTest = EnemyTest;

// Parachutes drawn this tick, with their corner alphas.
struct Chute {
    // Position of the drawn quad's first corner, not of the paratrooper; the first test finds it
    // 33 to the left of the sprite and 55 above it.
    float x, y;
    int pattern;
    // Top byte of the first corner's colour, so it runs from 0 to 255.
    std::uint32_t alpha;
    std::uint32_t effect;
};

class ChuteTest : public ParatrooperTest {
  protected:
    // Clearing the recorded canvas calls before the tick means the result holds that single tick's
    // parachutes and nothing from earlier drawing.
    std::vector<Chute> TickChutes() {
        fp.canvas.calls.clear();
        Tick();
        std::vector<Chute> out;
        for (const CanvasCall& c : fp.canvas.calls)
            if (c.image == "parawyt")
                out.push_back(
                    {c.quad.p[0].x, c.quad.p[0].y, c.pattern, c.colors.c[0] >> 24, c.effect});
        return out;
    }
};

TEST_F(ChuteTest, TheParachuteFadesOverTwoHundredFiftyFiveTicksThenTheWalkAnimates) {
    const float x = B().Cell(1, 6).CenterX;
    auto* p = new TNemec_6(&E(), x, 80, x, 600);
    EXPECT_EQ(p->ImageName, "nemec_6");
    auto first = TickChutes();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].pattern, 1);
    EXPECT_EQ(first[0].alpha, 255u);
    EXPECT_EQ(first[0].effect, fxBlend);
    // Drawn from the move pass, after the sprite's step of that tick.
    EXPECT_FLOAT_EQ(first[0].x, p->X - 33);
    EXPECT_FLOAT_EQ(first[0].y, p->Y - 55);
    // The parachute is drawn before its alpha is lowered, so tick 1 shows 255, tick 2 shows 254
    // and tick 255 shows 1.
    for (int i = 2; i <= 255; ++i) {
        auto chutes = TickChutes();
        ASSERT_EQ(chutes.size(), 1u) << i;
        EXPECT_EQ(chutes[0].alpha, static_cast<std::uint32_t>(256 - i));
        EXPECT_EQ(p->PatternIndex, 0);  // no walk animation under the parachute
    }
    // The 255th tick draws alpha 1 and then lowers it to 0, which closes the parachute; the next
    // tick therefore draws none.
    EXPECT_FALSE(p->ParachuteOpen);
    EXPECT_EQ(p->ParachuteAlpha, 0);
    // The fall is half a pixel a tick: 255 ticks give 127.5, from 80 to 207.5.
    EXPECT_FLOAT_EQ(p->Y, 80 + 255 * 0.5f);
    EXPECT_TRUE(TickChutes().empty());
    EXPECT_FLOAT_EQ(p->AnimSpeed, 0.05f);
    EXPECT_EQ(p->AnimCount, 4);
    // At 0.05 frames a tick, 20 ticks are worth one whole frame.
    Tick(20);
    EXPECT_GT(p->PatternIndex, 0);
}

TEST_F(ChuteTest, PauseNeitherDrawsNorFadesTheParachute) {
    const float x = B().Cell(1, 6).CenterX;
    auto* p = new TNemec_6(&E(), x, 80, x, 600);
    Tick(10);
    form->G.GameState = gsPause;
    EXPECT_TRUE(TickChutes().empty());
    Tick(30);
    // Ten ticks in play took the alpha from 255 to 245, and the 31 paused ticks left it there.
    EXPECT_EQ(p->ParachuteAlpha, 245);
    EnterGame(*form);
    auto chutes = TickChutes();
    ASSERT_EQ(chutes.size(), 1u);
    EXPECT_EQ(chutes[0].alpha, 245u);
}

TEST_F(ChuteTest, AShotParatrooperTakesItsParachuteWithIt) {
    const float x = B().Cell(1, 6).CenterX;
    auto* p = new TNemec_6(&E(), x, 80, x, 600);
    Tick(5);
    p->Dead();
    EXPECT_TRUE(TickChutes().empty());
    EXPECT_TRUE(TickChutes().empty());
}

TEST_F(ParatrooperTest, ClearsTheMushroomsOfEachCellItFallsInto) {
    TGrib* a = MushroomAt(4, 12);
    TGrib* b = MushroomAt(9, 12);
    TGrib* c = MushroomAt(9, 13);
    const float x = B().Cell(1, 12).CenterX;
    auto* p = new TNemec_6(&E(), x, 90, x, 600);
    // Row 4 comes while the parachute is still open: from Y 90 it closes only after 255 ticks, at
    // 217.5.
    TickUntil([&] { return p->Row == 4; }, 200);
    EXPECT_FALSE(Alive(a));
    EXPECT_TRUE(Alive(b));
    EXPECT_TRUE(p->ParachuteOpen);
    TickUntil([&] { return p->Row == 9; }, 400);
    EXPECT_FALSE(Alive(b));
    // This mushroom lies one row below the paratrooper, so cells are cleared on entry and not
    // ahead of it.
    EXPECT_TRUE(Alive(c));
    EXPECT_FALSE(p->ParachuteOpen);
    EXPECT_EQ(B().Cell(9, 12).Occupied, 1);
    EXPECT_EQ(B().Cell(8, 12).Occupied, 0);
}

TEST_F(ParatrooperTest, ReachesTheTrenchWithOneBreakthrough) {
    const float x = B().Cell(1, 20).CenterX;
    auto* p = new TNemec_6(&E(), x, 480, x, 600);
    // Read once the paratrooper is on the field, so the loss of one below is measured from a count
    // taken with it present.
    const int alive = B().EnemiesAlive;
    TickUntil([&] { return p->IsDead; }, 100);
    // 23 steps of half a pixel from 480. The target of 600 is never reached: the height ends the
    // fall.
    EXPECT_FLOAT_EQ(p->Y, 491.5f);
    EXPECT_EQ(B().Breakthroughs, 1);
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
    EXPECT_EQ(B().Cell(15, 20).Occupied, 0);
    EXPECT_EQ(B().Cell(14, 20).Occupied, 0);
}

}  // namespace
}  // namespace rz::test
