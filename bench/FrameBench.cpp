// One whole tick of the game on its own data set: the logic, the drawing through the SDL
// canvas and the present, as the frame timer runs it. Two targets:
//   target:0  the software renderer into an 800 x 600 XRGB8888 surface, the format of a
//             window on an X server without a graphics card;
//   target:1  the game's own window, with the renderer the device picks (needs a display:
//             run under xvfb-run; SDL_RENDER_DRIVER=opengl asks for that renderer);
//   target:2  the same window switched to full screen (the display's size: run it under
//             Xvfb -screen 0 1280x1024x24, with or without a window manager).
// The idle main menu also in the main loop itself, paced at 100 ticks a second with the loop's
// sleeps between the ticks, as the game runs it (window only). And the start-up, from before
// SDL starts to the first presented frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Install.h"
#include "gameplay/GProc.h"
#include "gameplay/GameScreen.h"
#include "gameplay/Grib.h"
#include "gameplay/Nemec.h"
#include "platform/fake/FakePlatform.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontList.h"
#include "platform/sdl/SdlImageList.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/Form1.h"
#include "sprites/ParticleManager.h"
#include "sprites/ParticleSystem.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// The game reads its data from the current directory: a private copy of the built one.
bool EnterGameCopy() {
    static int entered = -1;
    if (entered >= 0) return entered == 1;
    const fs::path game(RZ_GAME_DIR);
    // A new directory of its own: nothing of anyone else's can stand where the game writes.
    std::string pattern = (fs::temp_directory_path() / "rz_bench_XXXXXX").string();
    entered = 0;
    if (!::mkdtemp(pattern.data())) return false;
    const fs::path copy = pattern;
    // Removed when the benchmarks end.
    static const struct Remover {
        fs::path dir;
        ~Remover() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } remover{copy};
    std::error_code ec;
    for (const char* sub : {"Data", "Sounds", "wdata"})
        if (fs::exists(game / sub))
            fs::copy(game / sub, copy / sub, fs::copy_options::recursive, ec);
    entered = !ec && fs::exists(copy / "Data" / "gfx.vrk") && ::chdir(copy.c_str()) == 0;
    return entered == 1;
}

// Where a frame goes.
struct Screen {
    explicit Screen(int target) {
        if (target == 0) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
            if (!surface)
                error = SDL_GetError();
            else
                device = SdlDevice::ForSurface(surface);
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return;
        }
        video = true;
        window = std::make_unique<SdlWindow>();
        if (!window->Create()) {
            error = window->Error();
            return;
        }
        device = std::make_unique<SdlDevice>(window->Handle());
    }
    ~Screen() {
        device.reset();
        window.reset();
        if (surface) SDL_FreeSurface(surface);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlDevice> device;
    bool video = false;
    std::string error;
};

// The game made by its own start-up, on fakes except for the drawing.
struct Game {
    explicit Game(Screen& screen)
        : images(screen.device->Canvas()), fonts(screen.device->Canvas()) {
        fp.random.SetFallback(0);
        platform = fp.platform;
        platform.device = screen.device.get();
        platform.canvas = &screen.device->Canvas();
        platform.images = &images;
        platform.fonts = &fonts;
        form = std::make_unique<TForm1>(platform);
        InstallGame(*form);
    }
    ~Game() {
        if (form) form->FormDestroy();
    }
    bool Create() { return form->FormCreate(); }
    void Tick() {
        fp.clock.ticks += 10;
        form->TimerTimer();
    }

    FakePlatform fp;
    Platform platform;
    SdlImageList images;
    SdlFontList fonts;
    std::unique_ptr<TForm1> form;
};

// What the canvas keeps scaled once, at the end of the run.
void Counters(benchmark::State& state, Screen& screen) {
    state.counters["prescaled"] = static_cast<double>(screen.device->Canvas().PrescaledCount());
    state.counters["scalings"] = static_cast<double>(screen.device->Canvas().PrescaleRuns());
}

bool Prepare(benchmark::State& state, std::unique_ptr<Screen>& screen,
             std::unique_ptr<Game>& game) {
    if (!EnterGameCopy()) {
        state.SkipWithError("no built game directory");
        return false;
    }
    screen = std::make_unique<Screen>(static_cast<int>(state.range(0)));
    if (!screen->device) {
        state.SkipWithError(screen->error.c_str());
        return false;
    }
    game = std::make_unique<Game>(*screen);
    if (!game->Create()) {
        state.SkipWithError("the game did not start");
        return false;
    }
    if (state.range(0) == 2) {
        screen->device->SetWindowed(false);
        if (screen->device->Windowed()) {
            state.SkipWithError("no full screen on this display");
            return false;
        }
        SDL_PumpEvents();
    }
    return true;
}

void ToMainMenu(Game& g) {
    g.form->G.PlayerCount = 1;
    for (int i = 0; i < 600 && g.form->G.GameState != gsMainMenu; ++i) g.Tick();
}

void BM_MainMenuIdle(benchmark::State& state) {
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Game> game;
    if (!Prepare(state, screen, game)) return;
    ToMainMenu(*game);
    for (int i = 0; i < 100; ++i) game->Tick();
    for (auto _ : state) game->Tick();
    Counters(state, *screen);
}
BENCHMARK(BM_MainMenuIdle)
    ->ArgName("target")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// In the loop a tick costs more than back to back: between its sleeps other programs run and
// the caches go cold, and each round also looks at the events. One iteration is five seconds
// of the menu; the counters give the CPU of the whole process per tick and as a share of one
// core, the ticks a second and how many came sooner than 8 ms after the one before.
void BM_MainMenuIdlePaced(benchmark::State& state) {
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Game> game;
    if (!Prepare(state, screen, game)) return;
    ToMainMenu(*game);
    for (int i = 0; i < 100; ++i) game->Tick();
    constexpr int kTicks = 500;
    double cpu = 0, wall = 0;
    int ticks = 0, early = 0;
    for (auto _ : state) {
        // A window closes once, so each run of the loop has its own.
        Timer frameTimer, windowTimer;
        frameTimer.MaxFPS = 100;
        frameTimer.Enabled = true;
        int run = 0;
        double last = 0;
        frameTimer.OnTimer = [&] {
            const double now = Seconds(CLOCK_MONOTONIC);
            if (run > 0 && now - last < 0.008) ++early;
            last = now;
            game->Tick();
            if (++run == kTicks) screen->window->Close();
        };
        screen->window->Events.OnCloseQuery = [](bool& canClose) { canClose = true; };
        SdlApp app(*screen->window, nullptr, frameTimer, windowTimer, {});
        const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
        app.Run();
        cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        wall += Seconds(CLOCK_MONOTONIC) - wall0;
        ticks += run;
    }
    state.counters["tick_cpu_us"] = cpu / ticks * 1e6;
    state.counters["core_pct"] = cpu / wall * 100;
    state.counters["ticks_per_s"] = ticks / wall;
    state.counters["under_8ms_pct"] = 100.0 * early / std::max(1, ticks - 1);
    Counters(state, *screen);
}
BENCHMARK(BM_MainMenuIdlePaced)
    ->ArgName("target")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The main menu with particle systems about the screen, about 2,000 particles alive.
void BM_MainMenuParticles(benchmark::State& state) {
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Game> game;
    if (!Prepare(state, screen, game)) return;
    ToMainMenu(*game);
    TXParticleManager& pm = *game->form->G.ParticleManager;
    const int cursor = pm.IndexOf("cursor.pss");
    if (cursor < 0) {
        state.SkipWithError("no cursor trail template");
        return;
    }
    TParticleParams params = pm.Templates[static_cast<std::size_t>(cursor)];
    params.EmitDuration = 1e9f;
    const auto live = [&] {
        int n = 0;
        for (int i = 0; i < pm.SystemCount; ++i)
            if (TXParticleSystem* s = pm.GetItem(i)) n += s->LiveCount;
        return n;
    };
    for (int i = 0; i < 90 && live() < 2000; ++i) {
        pm.SpawnFromParams(params, pm.Image, float(40 + (i * 97) % 720),
                           float(40 + (i * 61) % 520));
        for (int t = 0; t < 20; ++t) game->Tick();
    }
    for (auto _ : state) game->Tick();
    state.counters["particles"] = live();
    Counters(state, *screen);
}
BENCHMARK(BM_MainMenuParticles)
    ->ArgName("target")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// A level in play: soldiers walking in `rows` rows from the top, mushrooms filling the cells
// below them up to 300, the bonus slots and helmets on the head-up display. Every mushroom
// comes up in a cloud of dust: with `dust` the ticks are those of the dust, else those after
// it has settled.
struct Level {
    Level(Game& g, int rows, bool dust) : g(g), rows(rows), dust(dust) {
        for (TLevelSettings* a :
             {&g.form->G.Battle.BaseLevelSettings, &g.form->G.Battle.LevelSettings})
            for (TLevelSetting& l : *a) {
                l.Mushrooms = 0;
                l.SpawnIntervals.fill(1000000);
                l.AllowedBreakthroughs = 15;
            }
        Build();
    }
    void Build() {
        TForm1& form = *g.form;
        TGProc& gp = *form.G.GProc;
        gp.ClearAllSprites();
        form.SpriteEngine->Dead();
        NewGame(form, 1);
        form.G.CurrentLevel = 11;
        gp.StartLevel();
        EnterGame(form);
        gp.LevelTitleFrames = 0;
        gp.PlaceMushrooms = false;
        gp.InfantryPhase = 0;
        TBattlefield& b = form.G.Battle;
        b.LevelRunning = true;
        for (int i = 0; i < 4; ++i) b.BonusTable[static_cast<std::size_t>(i)].Active = true;
        b.BonusTable[0].Timer = b.BonusTable[1].Timer = b.BonusTable[3].Timer = 100000;
        b.BonusTable[2].Counter = 100000;
        b.Breakthroughs = 5;
        TSpriteEngine* engine = form.SpriteEngine.get();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 23; ++c) {
                const TGridCell& cell = b.Cell(r, c);
                new TNemec(engine, cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, c, r);
            }
        int placed = 0;
        for (int r = rows + 2; r <= 17 && placed < 300; ++r)
            for (int c = 1; c <= 23 && placed < 300; ++c, ++placed) {
                const TGridCell& cell = b.Cell(r, c);
                new TGrib(engine, 1 + placed % 5, cell.CenterX, cell.CenterY, c, r);
            }
        ticks = 0;
        if (!dust)
            while (ticks < 300 && DustClouds() > 0) Tick();
    }
    int DustClouds() const {
        int n = 0;
        for (const TSprite* s : g.form->SpriteEngine->Sprites) n += s->Name == "dust";
        return n;
    }
    void Tick() {
        g.Tick();
        ++ticks;
    }
    // Soldiers reach the trench after a few hundred ticks, the dust settles after a few dozen.
    bool Worn() const { return dust ? ticks >= 40 : ticks >= 500; }

    Game& g;
    int rows;
    bool dust;
    int ticks = 0;
};

void LevelTicks(benchmark::State& state, int rows, bool dust) {
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Game> game;
    if (!Prepare(state, screen, game)) return;
    Level level(*game, rows, dust);
    for (int i = 0; i < 5; ++i) level.Tick();
    for (auto _ : state) {
        if (level.Worn()) {
            state.PauseTiming();
            level.Build();
            level.Tick();
            state.ResumeTiming();
        }
        level.Tick();
    }
    state.counters["sprites"] = static_cast<double>(game->form->SpriteEngine->GetCount());
    Counters(state, *screen);
}

void BM_LevelCrowded(benchmark::State& state) {
    LevelTicks(state, 1, false);
}
void BM_LevelCrowdedDust(benchmark::State& state) {
    LevelTicks(state, 1, true);
}
void BM_LevelEightRows(benchmark::State& state) {
    LevelTicks(state, 8, false);
}
BENCHMARK(BM_LevelCrowded)->ArgName("target")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelCrowdedDust)->ArgName("target")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelEightRows)->ArgName("target")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From before SDL starts, as the program's entry starts it, to the first frame presented: SDL,
// the window and the device, the form's start-up with all its loading, and the first tick.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    if (!EnterGameCopy()) {
        state.SkipWithError("no built game directory");
        return;
    }
    const Uint32 subsystems =
        SDL_INIT_EVENTS | SDL_INIT_TIMER | (state.range(0) == 1 ? SDL_INIT_VIDEO : 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Quit();  // nothing of SDL kept from an earlier benchmark
    for (auto _ : state) {
        if (SDL_Init(subsystems) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        auto screen = std::make_unique<Screen>(static_cast<int>(state.range(0)));
        if (!screen->device) {
            state.SkipWithError(screen->error.c_str());
            return;
        }
        auto game = std::make_unique<Game>(*screen);
        if (!game->Create()) {
            state.SkipWithError("the game did not start");
            return;
        }
        game->Tick();
        state.PauseTiming();
        game.reset();
        screen.reset();
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgName("target")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->MeasureProcessCPUTime()  // the pictures are decoded on worker threads
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rz
