// The depth of the mushrooms and the grid walkers. Whole levels are played twice side by side
// from the same seed: once with the game's own depth rules, once with the plain walk over the
// whole sprite list that those rules must match, each sprite setting its Z as it goes. Every
// tick both games must draw the same pictures in the same order and hold the same list.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gameplay/GameAccess.h"
#include "gameplay/GridWalker.h"
#include "gameplay/LevelSetting.h"
#include "gameplay/Nemec.h"
#include "gameplay/Tree.h"
#include "sprites/SentSprite.h"
#include "tests/gameplay/AimingPlayer.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// What the walks over the whole list did, over a game.
struct ScanCounts {
    long depthChanges = 0;  // SetZ calls that changed a Z
    long skipped = 0;       // a walk stepped over a sprite because its own sprite moved past it
};

// Called after self's SetZ during a walk that had just looked at index i.
void CountMove(ScanCounts& counts, const TSprite& self, std::int32_t zBefore, std::size_t i,
               std::size_t indexBefore) {
    if (self.Z == zBefore) return;
    ++counts.depthChanges;
    const auto& list = self.Engine->Sprites;
    const auto now =
        static_cast<std::size_t>(std::find(list.begin(), list.end(), &self) - list.begin());
    if (indexBefore < i && now > i) ++counts.skipped;
}

std::size_t IndexOf(const TSprite& s) {
    const auto& list = s.Engine->Sprites;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), &s) - list.begin());
}

// A mushroom walks the whole list from index 0, the count taken once, itself and the dead
// included, and takes the depth of each overlapping mushroom above it and tree behind it.
void ScanMushroomDepth(TGrib& self, ScanCounts& counts) {
    const std::int32_t count = self.Engine->GetCount();
    const std::vector<TSprite*>& list = self.Engine->Sprites;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < list.size(); ++i) {
        TSprite* s = list[i];
        if (!s || std::fabs(s->X - self.X) > 47 || std::fabs(s->Y - self.Y) > 62) continue;
        bool behind = false;
        if (NameIs(s, "grib")) {
            const auto* other = static_cast<const TGrib*>(s);
            behind =
                Distance(s, &self) < static_cast<float>(s->CollideRadius + self.CollideRadius) &&
                other->BaseY < self.BaseY;
        } else if (NameIs(s, "tree")) {
            const auto* tree = static_cast<const TTree*>(s);
            if (tree->Kind >= 5)
                behind = Distance(s->X, s->Y - 5, self.X, self.Y) <
                             static_cast<float>(s->CollideRadius + self.CollideRadius + 10) &&
                         s->Y - 5 < self.Y;
            else
                behind = Distance(s->X, s->Y + 15, self.X, self.Y) <
                             static_cast<float>(s->CollideRadius + self.CollideRadius) &&
                         s->Y + 18 < self.Y;
        }
        if (!behind) continue;
        const std::int32_t z = self.Z;
        const std::size_t at = IndexOf(self);
        self.SetZ(s->Z + 1);
        CountMove(counts, self, z, i, at);
    }
}

// A grid walker walks the whole list the same way and goes in front of each mushroom it
// overlaps from below, behind each other one it overlaps.
void ScanWalkerDepth(TGridWalker& self, ScanCounts& counts) {
    const std::int32_t count = self.Engine->GetCount();
    const std::vector<TSprite*>& list = self.Engine->Sprites;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < list.size(); ++i) {
        TSprite* s = list[i];
        if (!s || !NameIs(s, "grib")) continue;
        const float reach = static_cast<float>(s->CollideRadius + self.CollideRadius);
        if (std::fabs(s->X - self.X) > reach + 2 || std::fabs(s->Y - self.Y) > reach + 2) continue;
        if (Distance(s, &self) < reach) {
            const std::int32_t z = self.Z;
            const std::size_t at = IndexOf(self);
            const auto* grib = static_cast<const TGrib*>(s);
            self.SetZ(self.Y - 15 > grib->BaseY ? s->Z + 1 : s->Z - 1);
            CountMove(counts, self, z, i, at);
        }
    }
}

struct SpriteRow {
    std::string name, image;
    std::int32_t z = 0;
    float x = 0, y = 0;
    bool dead = false;
};

bool SameCall(const CanvasCall& a, const CanvasCall& b) {
    return a.kind == b.kind && a.image == b.image && a.pattern == b.pattern &&
           std::memcmp(&a.quad, &b.quad, sizeof a.quad) == 0 &&
           std::memcmp(&a.colors, &b.colors, sizeof a.colors) == 0 && a.mirror == b.mirror &&
           a.flip == b.flip && a.effect == b.effect;
}

bool SameRow(const SpriteRow& a, const SpriteRow& b) {
    return a.name == b.name && a.image == b.image && a.z == b.z &&
           std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           a.dead == b.dead;
}

// FNV-1a over everything a tick drew and the list it left.
class Digest {
  public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    std::uint64_t value = 1469598103934665603ull;
};

// One game of the pair: a headless form as in the game tests, with its own platform and seed.
struct PlayedGame {
    PlayedGame(std::uint32_t seed, bool scanned) : random(seed), form(MakeGameForm(fp, &random)) {
        std::ifstream in(std::string(RZ_GAME_DIR) + "/Data/setting.txt", std::ios::binary);
        std::string text;
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            text = TuningText(30, {1800, 1500, 4000, 4500, 3600, 6000}, 10);
        Battle().BaseLevelSettings = Battle().LevelSettings = ReadLevelSettings(text, "setting");
        if (scanned) {
            Battle().MushroomDepth = [this](TGrib& g) { ScanMushroomDepth(g, counts); };
            Battle().WalkerDepth = [this](TGridWalker& w) { ScanWalkerDepth(w, counts); };
        }
        form->StateHandlers[gsStageComplete].Enter = [this] { ended = true; };
        form->StateHandlers[gsGameOver].Enter = [this] { ended = true; };
    }

    TBattlefield& Battle() { return form->G.Battle; }
    TSpriteEngine& Engine() { return *form->SpriteEngine; }

    void Start(int level, std::uint8_t difficulty) {
        NewGame(*form, difficulty);
        form->G.CurrentLevel = level;
        form->G.GProc->StartLevel();
        EnterGame(*form);
        lives = Battle().Lives;
    }

    // The hero follows the lowest soldier and, when firing, shoots where it will be.
    void Aim(bool fire) {
        const TSprite* lowest = FollowLowestSoldier(fp.mouse, Battle(), Engine().Sprites);
        fp.mouse.pressed[0] = fire && lowest != nullptr;
    }

    void Tick(bool fire) {
        Aim(fire);
        fp.canvas.calls.clear();
        UpdateGame(*form);
        rows.clear();
        mostSprites = std::max(mostSprites, Engine().Sprites.size());
        for (const TSprite* s : Engine().Sprites)
            rows.push_back({s->Name, s->ImageName, s->Z, s->X, s->Y, s->IsDead});
        for (const CanvasCall& c : fp.canvas.calls) {
            digest.Value(c.kind);
            digest.Text(c.image);
            digest.Value(c.pattern);
            digest.Value(c.quad);
            digest.Value(c.colors);
            digest.Value(c.mirror);
            digest.Value(c.flip);
            digest.Value(c.effect);
        }
        for (const SpriteRow& r : rows) {
            digest.Text(r.name);
            digest.Text(r.image);
            digest.Value(r.z);
            digest.Value(r.x);
            digest.Value(r.y);
            digest.Value(r.dead);
        }
        fp.fonts.texts.clear();
        fp.device.log.clear();
        fp.device.clearColors.clear();
        fp.audio.log.clear();
    }

    bool Over() { return ended || Battle().Lives < lives; }

    FakePlatform fp;
    SeededRandom<> random;
    std::unique_ptr<TForm1> form;
    ScanCounts counts;
    std::vector<SpriteRow> rows;
    Digest digest;
    std::size_t mostSprites = 0;
    bool ended = false;
    int lives = 0;
};

struct PlayCase {
    int level;
    std::uint8_t difficulty;
    bool fire;  // the hero shoots; holding fire lets the soldiers crowd and break mushrooms
};

// Plays both games tick by tick until the plain one ends or after at most limit ticks, and
// stops at the first tick where they differ. Returns the ticks played.
int PlaySideBySide(PlayedGame& game, PlayedGame& scanned, bool fire, int limit) {
    int ticks = 0;
    for (; ticks < limit && !scanned.Over(); ++ticks) {
        game.Tick(fire);
        scanned.Tick(fire);
        const auto& calls = game.fp.canvas.calls;
        const auto& want = scanned.fp.canvas.calls;
        EXPECT_EQ(calls.size(), want.size()) << "tick " << ticks;
        if (calls.size() != want.size()) return ticks;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_TRUE(SameCall(calls[i], want[i]))
                << "tick " << ticks << ", drawing " << i << ": " << calls[i].image << " for "
                << want[i].image;
            if (!SameCall(calls[i], want[i])) return ticks;
        }
        EXPECT_EQ(game.rows.size(), scanned.rows.size()) << "tick " << ticks;
        if (game.rows.size() != scanned.rows.size()) return ticks;
        for (std::size_t i = 0; i < game.rows.size(); ++i) {
            const SpriteRow &a = game.rows[i], &b = scanned.rows[i];
            EXPECT_TRUE(SameRow(a, b)) << "tick " << ticks << ", sprite " << i << ": " << a.name
                                       << " Z " << a.z << " at " << a.x << ", " << a.y << " for "
                                       << b.name << " Z " << b.z << " at " << b.x << ", " << b.y;
            if (!SameRow(a, b)) return ticks;
        }
    }
    EXPECT_EQ(game.Over(), scanned.Over());
    EXPECT_EQ(game.digest.value, scanned.digest.value);
    return ticks;
}

class DepthOrder : public ::testing::TestWithParam<PlayCase> {};

TEST_P(DepthOrder, AWholeLevelDrawsAsThePlainWalkOverTheListEveryTick) {
    const PlayCase c = GetParam();
    const auto seed = 4321u + static_cast<std::uint32_t>(c.level * 10 + c.difficulty);
    PlayedGame game(seed, false), scanned(seed, true);
    game.Start(c.level, c.difficulty);
    scanned.Start(c.level, c.difficulty);
    const int ticks = PlaySideBySide(game, scanned, c.fire, 60000);
    // The rules had work to do: depths changed and the field was crowded.
    EXPECT_GT(scanned.counts.depthChanges, 100);
    EXPECT_GT(game.mostSprites, 60u);
    std::printf(
        "level %d, difficulty %d, %s: %d ticks, up to %zu sprites, %ld depth changes, "
        "%ld stepped over, digest %016llx\n",
        c.level, c.difficulty, c.fire ? "firing" : "holding fire", ticks, game.mostSprites,
        scanned.counts.depthChanges, scanned.counts.skipped,
        static_cast<unsigned long long>(game.digest.value));
}

// A soldier in every lane and 300 mushrooms at random spots of random cells, many of them
// overlapping, two or three on some cells: the mushrooms' own rule has much more to sort out.
TEST(DepthOrderCrowded, AFieldOfOverlappingMushroomsDrawsAsThePlainWalkEveryTick) {
    for (bool fire : {false, true}) {
        PlayedGame game(99, false), scanned(99, true);
        for (PlayedGame* g : {&game, &scanned}) {
            g->Start(11, 1);
            std::mt19937 spots(5);
            std::uniform_int_distribution<int> row(2, 14), col(1, 23), inCell(0, 34);
            TSpriteEngine* engine = g->form->SpriteEngine.get();
            for (int i = 0; i < 300; ++i) {
                const int r = row(spots), c = col(spots);
                const TGridCell& cell = g->Battle().Cell(r, c);
                new TGrib(engine, 1 + i % 7, float(cell.X1 + inCell(spots)),
                          float(cell.Y1 + inCell(spots)), c, r);
            }
            for (int c = 1; c <= 23; ++c) {
                const TGridCell& cell = g->Battle().Cell(1, c);
                new TNemec(engine, cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, c, 1);
            }
            g->form->G.GProc->LevelTitleFrames = 0;
            g->Battle().LevelRunning = true;
        }
        const int ticks = PlaySideBySide(game, scanned, fire, 3000);
        EXPECT_GT(scanned.counts.depthChanges, 300);
        EXPECT_GT(game.mostSprites, 300u);
        std::printf(
            "crowded field, %s: %d ticks, up to %zu sprites, %ld depth changes, %ld "
            "stepped over, digest %016llx\n",
            fire ? "firing" : "holding fire", ticks, game.mostSprites, scanned.counts.depthChanges,
            scanned.counts.skipped, static_cast<unsigned long long>(game.digest.value));
    }
}

// A soldier that stands in front of one mushroom and behind another of the same depth. The
// walk meets the upper one first and puts the soldier in front of it, which carries the
// soldier past the lower one in the list: when nothing stands between the two, the walk
// steps over the lower one and the soldier stays in front.
class WalkerBetweenTwoMushrooms : public GameTest {
  protected:
    struct OpenWalker : TNemec {
        using TGridWalker::DepthAgainstMushrooms;
        using TNemec::TNemec;
    };
    void SetUp() override {
        StartGame(2);
        SkipTitle();
    }
};

TEST_F(WalkerBetweenTwoMushrooms, TheWalkStepsOverTheSpriteItIsCarriedPast) {
    struct Case {
        const char* what;
        bool spriteBetween;  // another sprite of the same depth between the two in the list
        bool startInFront;   // the soldier already stands after both in the list
        std::int32_t z;
    };
    const Case cases[] = {
        {"the lower one right after the upper one", false, false, 17},
        {"a sprite between them", true, false, 15},
        {"the soldier already in front of both", false, true, 15},
    };
    for (const Case& c : cases) {
        for (bool plain : {false, true}) {
            ScanCounts counts;
            if (plain)
                B().WalkerDepth = [&](TGridWalker& w) { ScanWalkerDepth(w, counts); };
            else
                B().WalkerDepth = nullptr;
            auto* soldier = new OpenWalker(&E(), 600, 300, 600, 300, 18, 9);
            // Made lower one first: the newest of equal depth stands first in the list.
            auto* lower = new TGrib(&E(), 1, 600, 325, 18, 10);
            TSprite* between = nullptr;
            if (c.spriteBetween) {
                between = new TSprite(&E());
                between->SetZ(16);
            }
            auto* upper = new TGrib(&E(), 1, 600, 280, 18, 9);
            ASSERT_EQ(E().IndexOf(upper) + (c.spriteBetween ? 2 : 1), E().IndexOf(lower));
            if (c.startInFront) soldier->SetZ(17);
            soldier->DepthAgainstMushrooms();
            EXPECT_EQ(soldier->Z, c.z) << c.what << (plain ? ", the plain walk" : "");
            for (TSprite* s : std::initializer_list<TSprite*>{soldier, lower, upper, between})
                if (s) s->Dead();
            E().Dead();
        }
    }
}

std::vector<PlayCase> PlayCases() {
    std::vector<PlayCase> cases;
    for (int level : {1, 6, 11})
        for (std::uint8_t difficulty : {0, 1, 2})
            for (bool fire : {true, false}) cases.push_back({level, difficulty, fire});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, DepthOrder, ::testing::ValuesIn(PlayCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             return "Level" + std::to_string(info.param.level) + "Difficulty" +
                                    std::to_string(info.param.difficulty) +
                                    (info.param.fire ? "Firing" : "HoldingFire");
                         });

}  // namespace
}  // namespace rz::test
