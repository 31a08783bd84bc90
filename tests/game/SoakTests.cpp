// The whole game on its own data, played for a long time by a seeded random player: clicks on
// what shows (weighted, so the player gets through the menus into play), keys, typing and mouse
// moves, a player that aims in play, and a restart whenever the game closes. After every tick
// the game's books must hold. RZ_SOAK_TICKS sets the length, RZ_SOAK_SEED replays a run, and
// RZ_SOAK_TRACE names a file that gets one line a tick (state, score, a hash of the game so far)
// to find where two builds part ways.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Install.h"
#include "gameplay/Help_Sprite.h"
#include "gameplay/Plane_nem.h"
#include "gameplay/Plane_rus.h"
#include "gameplay/Soldier.h"
#include "gameplay/Ten.h"
#include "gameplay/Vostrik.h"
#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/fake/FakePlatform.h"
#include "platform/gui/GuiClasses.h"
#include "screens/Cursor.h"
#include "screens/GuiEdit.h"
#include "screens/MenuSprite.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"
#include "sprites/SentSprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"
#include "tests/gameplay/AimingPlayer.h"
#include "tests/shell/ShellFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define RZ_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RZ_SOAK_ASAN 1
#endif
#endif
#ifdef RZ_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// Bytes the program holds on the heap now.
std::size_t HeapInUse() {
#ifdef RZ_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

constexpr std::uint64_t kDefaultSeed = 20261219;
// Long enough for the player to get to every state; a shorter run, as a hunt over many seeds
// makes, only names the states it missed.
constexpr std::uint64_t kDefaultTicks = 200000;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

// Image and font lists that know every record of the archives by name and size, without
// pixels, so the game lays out and collides its sprites as it does on screen.
class RecordImages : public FakeImageList {
  public:
    bool LoadFromArchive(Archive& archive, std::string& error) override {
        if (!FakeImageList::LoadFromArchive(archive, error)) return false;
        std::string bytes;
        for (std::size_t i = 0; i < archive.Count(); ++i) {
            if (archive.Record(i).kind != RecordKind::Image) continue;
            ImageRecord r;
            if (!archive.Read(i, bytes) || !DecodeImageRecord(bytes, r, error)) {
                error = archive.Record(i).key + ": " + error + archive.Error();
                return false;
            }
            Add(archive.Record(i).key, static_cast<int>(r.cellWidth),
                static_cast<int>(r.cellHeight), static_cast<int>(r.patternCount),
                static_cast<int>(r.visibleWidth), static_cast<int>(r.visibleHeight));
        }
        return true;
    }
};

class RecordFonts : public FakeFontList {
  public:
    bool LoadFromArchive(Archive& archive, std::string& error) override {
        if (!FakeFontList::LoadFromArchive(archive, error)) return false;
        std::string bytes;
        for (std::size_t i = 0; i < archive.Count(); ++i) {
            if (archive.Record(i).kind != RecordKind::Font) continue;
            FontRecord r;
            if (!archive.Read(i, bytes) || !DecodeFontRecord(bytes, r, error)) {
                error = archive.Record(i).key + ": " + error + archive.Error();
                return false;
            }
            float advance = 0;
            for (const Glyph& g : r.glyphs) advance = std::max(advance, float(g.advance));
            Add(archive.Record(i).key, advance, static_cast<float>(r.lineHeight));
        }
        return true;
    }
};

// One run of the program, from start-up to the closed window.
struct Session {
    explicit Session(std::uint64_t seed) : random(seed) {
        fake.platform.images = &images;
        fake.platform.fonts = &fonts;
        fake.platform.random = &random;
    }
    FakePlatform fake;
    RecordImages images;
    RecordFonts fonts;
    SeededRandom<std::mt19937_64> random;
    std::unique_ptr<TForm1> form;
};

const char* StateName(int s) {
    static const std::map<int, const char*> names = {
        {gsExitToMenu, "ExitToMenu"},
        {gsNameEntry, "NameEntry"},
        {gsIntro, "Intro"},
        {gsMainMenu, "MainMenu"},
        {gsHelp, "Help"},
        {gsOptions, "Options"},
        {gsHighScore, "HighScore"},
        {gsClearScores, "ClearScores"},
        {gsExitGame, "ExitGame"},
        {gsGame, "Game"},
        {gsGameOver, "GameOver"},
        {gsChooseDifficulty, "ChooseDifficulty"},
        {gsStageComplete, "StageComplete"},
        {gsPause, "Pause"},
        {gsCreatePlayer, "CreatePlayer"},
        {gsChangePlayer, "ChangePlayer"},
        {gsDeletePlayer, "DeletePlayer"},
        {gsYourScore, "YourScore"},
        {gsSendScore, "SendScore"},
        {gsSoundOptions, "SoundOptions"},
        {gsGraphicsOptions, "GraphicsOptions"},
        {gsControlsOptions, "ControlsOptions"},
        {gsCountry, "Country"},
        {gsShareScreen, "ShareScreen"},
        {gsVictory, "Victory"},
        {gsCutScene, "CutScene"},
    };
    const auto it = names.find(s);
    return it == names.end() ? "?" : it->second;
}

bool IsSoldier(const TSprite* s) {
    return s->Name.rfind("nemec", 0) == 0;
}

class Soak : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path game(RZ_GAME_DIR);
        if (!fs::exists(game / "Data" / "gfx.vrk")) GTEST_SKIP() << "no game directory";
        for (const char* sub : {"Data", "wdata"})
            if (fs::exists(game / sub))
                fs::copy(game / sub, dir.Path() / sub, fs::copy_options::recursive);
        // A fixed seed unless asked, so every run of the suite plays the same games.
        seed = EnvNumber("RZ_SOAK_SEED", kDefaultSeed);
        ticks = EnvNumber("RZ_SOAK_TICKS", kDefaultTicks);
        input.seed(seed);
        if (const char* path = std::getenv("RZ_SOAK_TRACE"); path && *path) traceFile.open(path);
        std::printf("soak: seed %llu, %llu ticks (RZ_SOAK_SEED=%llu replays this run)\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(ticks),
                    static_cast<unsigned long long>(seed));
        std::fflush(stdout);  // kept even if the run crashes
    }
    void TearDown() override {
        if (session && session->form) session->form.reset();
        session.reset();
    }

    TForm1& F() { return *session->form; }
    FakePlatform& Fake() { return session->fake; }

    // --- the random player ---
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(input); }
    bool Chance(double p) { return Uniform() < p; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(input); }
    template <class T>
    T Weighted(const std::vector<std::pair<T, double>>& choices) {
        double total = 0;
        for (const auto& c : choices) total += c.second;
        double at = Uniform() * total;
        for (const auto& c : choices)
            if ((at -= c.second) < 0) return c.first;
        return choices.back().first;
    }

    void Start() {
        session = std::make_unique<Session>(seed * 1000003u + sessions);
        ++sessions;
        lastScore = 0;
        lastState = -1;
        session->fake.clock.ticks = clockTicks;
        session->form = std::make_unique<TForm1>(session->fake.platform);
        InstallGame(F());
        ASSERT_TRUE(F().FormCreate()) << Fake().messageBox.shown.at(0);
    }
    // The window closed: the program ends as the SDL build ends it, and starts again.
    void EndSession() {
        F().FormClose();
        F().FormDestroy();
        session->form.reset();
        session.reset();
        heapAfterSession.push_back(HeapInUse());
    }

    // How much the player wants each button; the rest count 1. Starting games and carrying on
    // are favoured, leaving the program and deleting profiles are rare.
    static double ButtonWeight(const std::string& name) {
        static const std::map<std::string, double> weights = {
            {"b_mainmenu_startgame", 1}, {"b_mainmenu_exit", 0.4},   {"b_mainmenu_logo", 0.2},
            {"b_highscore_view", 0.2},   {"b_exit_yes", 0.8},        {"b_exitmm_yes", 0.5},
            {"b_exitmm_no", 1.5},        {"b_change_delete", 0.4},   {"b_delete_yes", 0.6},
            {"b_help_next", 2},          {"b_yourscore_next", 3},    {"b_ycountry_next", 3},
            {"b_stagecomplete_next", 3}, {"b_zastavka_next", 2},     {"b_entername_create", 3},
            {"b_create_create", 2},      {"b_fullscreen", 0.5},      {"b_sound_musicmin", 0.5},
            {"b_sound_fxmin", 0.5},      {"b_controls_default", 0.7}};
        const auto it = weights.find(name);
        return it == weights.end() ? 1.0 : it->second;
    }
    // The buttons on the way to a state from the main menu.
    static const std::vector<std::string>& Route(int state) {
        static const std::map<int, std::vector<std::string>> routes = {
            {gsHelp, {"b_mainmenu_help"}},
            {gsOptions, {"b_mainmenu_options"}},
            {gsSoundOptions, {"b_mainmenu_options", "b_options_sound"}},
            {gsGraphicsOptions, {"b_mainmenu_options", "b_options_graphics"}},
            {gsControlsOptions, {"b_mainmenu_options", "b_options_controls"}},
            {gsHighScore, {"b_mainmenu_highscore"}},
            {gsClearScores, {"b_mainmenu_highscore", "b_highscore_clear"}},
            {gsChangePlayer, {"b_mainmenu_presshere"}},
            {gsCreatePlayer, {"b_mainmenu_presshere", "b_change_create"}},
            {gsDeletePlayer, {"b_mainmenu_presshere", "b_change_delete"}},
            {gsExitGame, {"b_mainmenu_exit"}},
            {gsShareScreen, {"b_mainmenu_exit", "b_exit_yes"}},
            {gsExitToMenu, {"b_mainmenu_startgame", "b_exitmm_yes"}},
        };
        static const std::vector<std::string> play = {"b_mainmenu_startgame"};
        const auto it = routes.find(state);
        return it == routes.end() ? play : it->second;
    }
    // The state the player heads for next: the one visited least so far, the ends of a game
    // first, as they take longest to reach.
    void ChooseWish() {
        std::vector<int> order = {gsGameOver, gsVictory};
        std::vector<int> rest;
        for (int s = 0; s < kGameStateCount; ++s)
            if (std::string(StateName(s)) != "?" && s != gsIntro && s != gsNameEntry &&
                s != gsMainMenu && s != gsGameOver && s != gsVictory)
                rest.push_back(s);
        std::shuffle(rest.begin(), rest.end(), input);
        order.insert(order.end(), rest.begin(), rest.end());
        // A wish that has not come true counts as half a visit, so no state starves the rest.
        const auto score = [this](int s) { return 2 * visits[At(s)] + wishes[At(s)]; };
        wish = order.front();
        for (int s : order)
            if (score(s) < score(wish)) wish = s;
        ++wishes[At(wish)];
    }
    double Want(const std::string& name) {
        const std::vector<std::string>& route = Route(wish);
        const bool onRoute = std::find(route.begin(), route.end(), name) != route.end();
        return ButtonWeight(name) * (onRoute ? 8 : 1);
    }
    // Everything a click can reach now: wired buttons, edit boxes, check boxes, lists and
    // gauges that show and are enabled.
    void Reachable(TGuiControl& c, std::vector<std::pair<TGuiControl*, double>>& out) {
        if (!c.Visible) return;
        const bool takes = c.OnClick || dynamic_cast<TGuiEdit*>(&c) ||
                           dynamic_cast<TGuiCheckBox*>(&c) || dynamic_cast<TGuiListBox*>(&c) ||
                           dynamic_cast<TGuiGauge*>(&c);
        if (takes && c.Enabled && c.Showing()) out.emplace_back(&c, Want(c.Name));
        for (TGuiControl* child : c.Children()) Reachable(*child, out);
    }

    // A point anywhere in the window. The draws of one event go into locals, one statement
    // each: the order in which a call's arguments are worked out differs between compilers,
    // and a seed must play the same game in every build.
    struct Point {
        int x, y;
    };
    Point AnyPoint() {
        const int x = Below(800);
        const int y = Below(600);
        return {x, y};
    }

    void MoveTo(int x, int y) {
        Fake().window.mouseX = x;
        Fake().window.mouseY = y;
        Fake().window.Events.OnMouseMove(x, y);
    }
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        Fake().window.Events.OnMouseDown(0, x, y);
        Fake().window.Events.OnMouseUp(0, x, y);
    }
    void Key(int key) {
        Fake().window.Events.OnKeyDown(key);
        Fake().window.Events.OnKeyUp(key);
    }
    int RandomKey() {
        static const std::vector<std::pair<int, double>> keys = {
            {13, 3},   {27, 1},   {32, 1},   {80, 0.7}, {112, 0.4}, {19, 0.2},
            {37, 1},   {38, 0.5}, {39, 1},   {40, 0.5}, {8, 1},     {9, 0.5},
            {46, 0.5}, {16, 0.3}, {17, 0.3}, {-1, 2},   {-2, 1},    {-3, 0.5}};
        const int k = Weighted(keys);
        if (k == -1) return 'A' + Below(26);
        if (k == -2) return '0' + Below(10);
        if (k == -3) return Below(256);
        return k;
    }
    std::string RandomText() {
        std::string text;
        const int n = 1 + Below(8);
        for (int i = 0; i < n; ++i) {
            const int kind = Below(10);
            if (kind < 4)
                text += static_cast<char>('a' + Below(26));
            else if (kind < 7)
                text += static_cast<char>(0xC0 + Below(64));  // Cyrillic
            else if (kind < 8)
                text += static_cast<char>('0' + Below(10));
            else if (kind < 9)
                text += ' ';
            else
                text += static_cast<char>(1 + Below(255));
        }
        return text;
    }

    // In play: a good player follows the lowest soldier and fires; a poor one wanders.
    void Play() {
        FakeMouse& mouse = Fake().mouse;
        TBattlefield& b = F().G.Battle;
        mouse.dx = mouse.dy = 0;
        if (skilled && b.HeroShooter && Chance(0.95)) {
            mouse.pressed[0] = FollowLowestSoldier(mouse, b, F().SpriteEngine->Sprites) != nullptr;
        } else {
            mouse.dx = Below(61) - 30;
            mouse.dy = Below(21) - 10;
            // A poor player hardly ever fires.
            mouse.pressed[0] = Chance(0.005);
        }
        // The bound keys held down now and then, and any other key.
        if (Chance(0.02)) {
            const int bound = F().G.Keys[static_cast<std::size_t>(Below(skilled ? 3 : 2))];
            bool& down = Fake().keyboard.down[TForm1::VirtualKeyToScanCode(bound)];
            down = !down;
        }
        if (Chance(0.002)) {
            bool& down = Fake().keyboard.down[Below(256)];
            down = !down;
        }
        if (Chance(wish == gsExitToMenu ? 0.001 : 0.0001)) Key(27);
        if (Chance(wish == gsPause ? 0.001 : 0.0001))
            Key(Weighted<int>({{80, 2}, {112, 1}, {19, 1}}));
        if (Chance(0.00005)) Fake().window.Close();
        if (Chance(0.00005)) F().FormMinimize();
        if (Chance(0.00002)) F().FormHide();
    }

    void Menus() {
        // After a click the player mostly waits for the screen to answer; a second choice
        // made while a screen slides out would win over the first.
        if (clickWait > 0) --clickWait;
        if (clickWait == 0 && Chance(0.06)) {
            std::vector<std::pair<TGuiControl*, double>> reachable;
            if (F().GuiRoot) Reachable(*F().GuiRoot, reachable);
            if (!reachable.empty()) {
                TGuiControl* c = Weighted(reachable);
                const IntRect r = c->GetScreenRect();
                const int w = std::max(1, r.Right - r.Left), h = std::max(1, r.Bottom - r.Top);
                const int x = r.Left + (Chance(0.7) ? w / 2 : Below(w));
                const int y = r.Top + (Chance(0.7) ? h / 2 : Below(h));
                ClickAt(x, y);
                if (Chance(0.9)) clickWait = 40 + Below(120);
            }
        }
        if (F().G.GameState == gsShareScreen && F().G.ShareScreen && Chance(0.03)) {
            const auto& buttons = F().G.ShareScreen->Buttons;
            if (!buttons.empty()) {
                // The exit button most of the time, a link now and then.
                const TButton& b = Chance(0.7) ? *buttons.back()
                                               : *buttons[static_cast<std::size_t>(
                                                     Below(static_cast<int>(buttons.size())))];
                const int x = b.NormalBox.X + std::max(1, b.NormalBox.Width) / 2;
                const int y = b.NormalBox.Y + std::max(1, b.NormalBox.Height) / 2;
                MoveTo(x, y);
                Fake().window.Events.OnMouseUp(0, x, y);
            }
        }
        if (Chance(0.01)) {
            const Point p = AnyPoint();
            ClickAt(p.x, p.y);
        }
        if (Chance(0.03)) Key(RandomKey());
        if (Chance(0.015)) Fake().window.Events.OnChar(RandomText());
        if (Chance(0.1)) {
            const Point p = AnyPoint();
            MoveTo(p.x, p.y);
        }
        if (Chance(0.002)) {
            const int button = Below(3);
            const Point p = AnyPoint();
            Fake().window.Events.OnMouseDown(button, p.x, p.y);
        }
        if (Chance(0.002)) {
            const int button = Below(3);
            const Point p = AnyPoint();
            Fake().window.Events.OnMouseUp(button, p.x, p.y);
        }
        if (Chance(0.0005)) Fake().window.Close();
        if (Chance(0.0001)) F().FormMinimize();
    }

    // Now and then a won stage skips ahead to the end of an act or of the game, as if the
    // levels between had been won, so briefings before levels 6 and 11 and the victory come
    // within the run.
    void SkipAhead() {
        if (wish == gsVictory) F().G.CurrentLevel = std::max(F().G.CurrentLevel, 15);
        if (!Chance(0.5)) return;
        static const std::vector<std::pair<int, double>> to = {{3, 1},  {5, 2},  {9, 1},
                                                               {10, 2}, {14, 1}, {15, 2}};
        F().G.CurrentLevel = std::max(F().G.CurrentLevel, Weighted(to));
    }

    // The score exchange now and then gets a reply: a good one, a refusal or noise.
    void ServerReply() {
        if (!Chance(0.5)) return;
        HttpResult r;
        r.ok = true;
        r.status = 200;
        const int kind = Below(3);
        if (kind == 0)
            r.body = "OK|1|2|3|token|";
        else if (kind == 1)
            r.body = "ERROR";
        else
            r.body = RandomText();
        Fake().http.replies.push_back(r);
        if (Chance(0.5)) Fake().http.replies.push_back(r);
    }

    static std::size_t At(int state) { return static_cast<std::size_t>(state); }

    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) gameHash = (gameHash ^ (v & 0xFF)) * 1099511628211ull;
    }
    // The game as it stands after the tick, into the hash: the same seed gives the same hash
    // in every build, down to the last bit of every position.
    void HashTick(std::uint64_t tick) {
        TForm1& f = F();
        Mix(static_cast<std::uint64_t>(f.G.GameState));
        Mix(static_cast<std::uint32_t>(f.GetScore()));
        Mix(static_cast<std::uint32_t>(f.G.CurrentLevel));
        Mix(static_cast<std::uint32_t>(f.G.Battle.Lives));
        if (f.SpriteEngine) {
            Mix(f.SpriteEngine->Sprites.size());
            for (const TSprite* s : f.SpriteEngine->Sprites) {
                if (!s) continue;
                Mix(std::bit_cast<std::uint32_t>(s->X));
                Mix(std::bit_cast<std::uint32_t>(s->Y));
                Mix(static_cast<std::uint32_t>(s->Z));
            }
        }
        if (traceFile.is_open())
            traceFile << tick << ' ' << StateName(f.G.GameState) << ' ' << f.GetScore() << ' '
                      << std::hex << gameHash << std::dec << '\n';
    }

    // --- the books, after every tick ---
    std::string Books() {
        TForm1& f = F();
        const TBattlefield& b = f.G.Battle;
        std::ostringstream why;
        if (b.EnemiesAlive < 0) why << "EnemiesAlive is " << b.EnemiesAlive << "; ";
        if (b.Lives < 0) why << "Lives is " << b.Lives << "; ";
        if (b.Breakthroughs < 0) why << "Breakthroughs is " << b.Breakthroughs << "; ";
        if (b.OutsideGridAccesses != 0)
            why << b.OutsideGridAccesses << " look-ups outside the grid; ";
        const int state = f.G.GameState;
        const std::int32_t score = f.GetScore();
        // The score starts again only with a new game, from the main menu or the difficulty.
        if (score < lastScore && lastState != gsMainMenu && lastState != gsChooseDifficulty)
            why << "the score fell from " << lastScore << " to " << score << "; ";
        lastScore = score;
        if (!f.SpriteEngine) return why.str();
        const TSpriteEngine& e = *f.SpriteEngine;
        std::unordered_set<const TSprite*> listed;
        std::int64_t z = INT64_MIN;
        int soldiers = 0;
        for (const TSprite* s : e.Sprites) {
            if (!s) {
                why << "a null sprite in the list; ";
                continue;
            }
            if (!listed.insert(s).second) why << "sprite " << s->Name << " listed twice; ";
            if (s->Engine != &e) why << "sprite " << s->Name << " of another engine; ";
            if (s->Z < z) why << "sprite " << s->Name << " out of depth order; ";
            z = std::max<std::int64_t>(z, s->Z);
            if (IsSoldier(s) && !s->IsDead) ++soldiers;
        }
        std::unordered_set<const TSprite*> dead;
        for (const TSprite* s : e.DeadSprites) {
            if (!listed.count(s)) why << "a dead sprite not in the list; ";
            if (!dead.insert(s).second) why << "a sprite queued dead twice; ";
        }
        const auto held = [&](const TSprite* s, const char* what) {
            if (s && !listed.count(s)) why << what << " is not in the engine's list; ";
        };
        held(f.Cursor, "the cursor");
        held(f.Logo, "the logo");
        held(f.G.HelpSprite, "the help sprite");
        held(static_cast<const TSprite*>(b.HeroBody), "the hero's body");
        held(static_cast<const TSprite*>(b.HeroShooter), "the hero's shooter");
        // Shadows go with their soldiers and planes: each living one has its shadow in the
        // list and alive, and no shadow lives on without its owner.
        std::unordered_set<const TSprite*> shadows;
        for (const TSprite* s : e.Sprites) {
            if (!s || s->IsDead) continue;
            const TSprite* shadow = nullptr;
            if (const auto* soldier = dynamic_cast<const TSoldier*>(s))
                shadow = soldier->Shadow;
            else if (const auto* p = dynamic_cast<const TPlane_nem*>(s))
                shadow = p->Shadow;
            else if (const auto* r = dynamic_cast<const TPlane_rus*>(s))
                shadow = r->Shadow;
            held(shadow, ("the shadow of " + s->Name).c_str());
            if (!shadow) continue;
            shadows.insert(shadow);
            // Freed with the next pass over the dead while its owner still moves it.
            if (listed.count(shadow) && shadow->IsDead)
                why << "the shadow of " << s->Name << " is dead while it lives; ";
        }
        for (const TSprite* s : e.Sprites)
            if (s && !s->IsDead && dynamic_cast<const TTen*>(s) && !shadows.count(s))
                why << "a shadow without its owner; ";
        if ((state == gsGame || state == gsPause || state == gsExitToMenu) &&
            b.EnemiesAlive != soldiers)
            why << "EnemiesAlive is " << b.EnemiesAlive << " with " << soldiers
                << " soldiers standing; ";
        return why.str();
    }

    std::vector<std::string> Missed() const {
        std::vector<std::string> missed;
        for (int s = 0; s < kGameStateCount; ++s)
            if (std::string(StateName(s)) != "?" && visits[At(s)] == 0)
                missed.push_back(StateName(s));
        return missed;
    }

    // The fakes' logs of what was drawn and played: emptied every tick.
    void ForgetLogs() {
        FakePlatform& p = Fake();
        p.canvas.calls.clear();
        session->fonts.texts.clear();
        p.device.log.clear();
        p.device.clearColors.clear();
        p.audio.log.clear();
        p.audio.channelVolume.clear();
        p.http.requests.clear();
        p.shell.opened.clear();
        p.messageBox.notices.clear();
        session->images.loadedPictures.clear();
    }

    testing::TempGameDir dir;
    std::unique_ptr<Session> session;
    std::uint64_t seed = 0, ticks = 0;
    std::mt19937_64 input;
    int sessions = 0;
    std::uint32_t clockTicks = 1000;
    bool skilled = true;
    int wish = gsGame;
    int games = 0, gamesAtMenu = 0, stagesWon = 0;
    // By state: the times it was entered, and the times the player set out for it.
    std::array<int, kGameStateCount> visits{}, wishes{};
    int clickWait = 0;
    std::int32_t lastScore = 0;
    int lastState = -1;
    std::array<std::uint64_t, kGameStateCount> ticksIn{};
    // FNV-1a over every tick's state, score and sprites.
    std::uint64_t gameHash = 14695981039346656037ull;
    std::ofstream traceFile;
    std::vector<std::size_t> heapAfterSession;
    std::vector<std::size_t> heapAtMenu;
};

TEST_F(Soak, RandomPlayKeepsTheBooksThroughEveryState) {
    // The soak's own records take their room first, so the heap shows only the game's.
    heapAfterSession.reserve(4096);
    heapAtMenu.reserve(4096);
    ASSERT_NO_FATAL_FAILURE(Start());
    int closed = 0, signalled = 0;
    // The run goes on past its length, up to twice as long, until every state has been seen.
    std::uint64_t tick = 0;
    for (; tick < ticks || (tick < 2 * ticks && !Missed().empty()); ++tick) {
        if (F().G.GameState == gsGame)
            Play();
        else
            Menus();
        // The timers as the main loop runs them: frames at 100 a second, the window timer
        // every 100 ms, each only while enabled.
        const Timer& frames = Fake().frameTimer;
        ASSERT_TRUE(frames.Enabled && frames.OnTimer) << "the frame timer stopped";
        frames.OnTimer();
        const Timer& window = Fake().windowTimer;
        if (tick % 10 == 0 && window.Enabled && window.OnTimer) window.OnTimer();
        clockTicks += 10;
        Fake().clock.ticks = clockTicks;
        ForgetLogs();
        const std::string books = Books();
        const int state = F().G.GameState;
        ASSERT_EQ(books, "") << "seed " << seed << ", tick " << tick << ", run " << sessions
                             << ", state " << StateName(state) << ", level " << F().G.CurrentLevel;
        ++ticksIn[At(state)];
        HashTick(tick);
        if (state != lastState) {
            clickWait = std::min(clickWait, Below(30));
            if (state == gsStageComplete) {
                ++stagesWon;
                SkipAhead();
            }
            if (state == gsCutScene && F().G.CurrentLevel == 1) {
                ++games;
                skilled = wish != gsGameOver && (wish == gsVictory || Chance(0.7));
                std::fill(std::begin(Fake().keyboard.down), std::end(Fake().keyboard.down), false);
            }
            if (state == gsSendScore) ServerReply();
            ++visits[At(state)];
            if (state == gsMainMenu) {
                ChooseWish();
                if (games > gamesAtMenu) heapAtMenu.push_back(HeapInUse());
                gamesAtMenu = games;
            }
        }
        lastState = state;
        if (Fake().window.closed) {
            ++closed;
            EndSession();
            ASSERT_NO_FATAL_FAILURE(Start());
        } else if (Chance(0.000005)) {
            // The session ends (a signal): saved without questions.
            ++signalled;
            F().SystemQuit();
            EndSession();
            ASSERT_NO_FATAL_FAILURE(Start());
        }
    }

    std::printf(
        "soak: %llu ticks, %d runs of the program (%d closed, %d signalled), %d games, "
        "%d stages won\n",
        static_cast<unsigned long long>(tick), sessions, closed, signalled, games, stagesWon);
    std::printf("soak: ticks by state:");
    for (int s = 0; s < kGameStateCount; ++s)
        if (ticksIn[At(s)] > 0)
            std::printf(" %s %llu", StateName(s), static_cast<unsigned long long>(ticksIn[At(s)]));
    std::printf("\nsoak: game hash %016llx\n", static_cast<unsigned long long>(gameHash));
    std::printf("soak: heap after each run (KiB):");
    for (std::size_t h : heapAfterSession) std::printf(" %zu", h / 1024);
    std::printf("\nsoak: heap at the main menu after a game (KiB):");
    for (std::size_t h : heapAtMenu) std::printf(" %zu", h / 1024);
    std::printf("\n");

    // Every state with handlers has been entered.
    if (ticks >= kDefaultTicks) {
        EXPECT_EQ(Missed(), std::vector<std::string>{})
            << "states never visited (seed " << seed << ")";
    } else {
        std::printf("soak: states never visited:");
        for (const std::string& s : Missed()) std::printf(" %s", s.c_str());
        std::printf("\n");
    }
    // One run of the program leaves nothing behind for the next.
    for (std::size_t i = 2; i < heapAfterSession.size(); ++i)
        EXPECT_LE(heapAfterSession[i], heapAfterSession[1] + 64 * 1024)
            << "the heap grew from run to run (seed " << seed << ")";
    // Games in one run do not pile up memory either.
    for (std::size_t i = 1; i < heapAtMenu.size(); ++i)
        EXPECT_LE(heapAtMenu[i], heapAtMenu[0] + 4 * 1024 * 1024)
            << "the heap grew from game to game (seed " << seed << ")";
}

}  // namespace
}  // namespace rz::test
