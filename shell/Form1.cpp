// The main form: wiring of the platform, start-up, close routing and shut-down.

#include "shell/Form1.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "platform/Text.h"
#include "shell/Slides.h"
#include "sprites/SpriteEngine.h"

namespace rz {

// The references bind to what the platform's pointers point at, so device, canvas, images, fonts,
// keyboard, mouse, both timers and the window must be non-null and outlive the form. Nothing is
// loaded here. The callbacks capture this, which is why the form cannot be copied and the
// destructor has to take them back.
TForm1::TForm1(const Platform& platform)
    : P(platform),
      Device(*platform.device),
      MyCanvas(*platform.canvas),
      Images(*platform.images),
      Fonts(*platform.fonts),
      Keyboard(*platform.keyboard),
      Mouse(*platform.mouse),
      Timer0(*platform.frameTimer),
      Timer1(*platform.windowTimer) {
    Device.OnInitialize = [this](bool& success) { DeviceInitialize(success); };
    Device.OnRender = [this] { DeviceRender(); };

    Timer0.MaxFPS = 100;
    // DeviceInitialize switches this timer on once the archives, images and fonts are loaded, so
    // no frame tick needs to cope with missing pictures.
    Timer0.Enabled = false;
    Timer0.OnTimer = [this] { TimerTimer(); };
    Timer1.IntervalMs = 100;
    Timer1.Enabled = false;
    Timer1.OnTimer = [this] { Timer1Timer(); };

    WindowEvents& events = P.window->Events;
    events.OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    events.OnMinimize = [this] { FormMinimize(); };
    events.OnHide = [this] { FormHide(); };
    // The form sees keys and clicks first; then the GUI routes them to its controls.
    events.OnKeyDown = [this](int key) {
        if (GuiRoot) GuiRoot->KeyDown(key);
    };
    events.OnKeyUp = [this](int key) {
        FormKeyUp(key);
        if (GuiRoot) GuiRoot->KeyUp(key);
    };
    events.OnChar = [this](const std::string& text) {
        // Letters above 127 would turn negative where char is signed, so each byte is made
        // unsigned before it is passed on.
        if (GuiRoot)
            for (const char c : text) GuiRoot->Char(static_cast<unsigned char>(c));
    };
    events.OnMouseDown = [this](int button, int x, int y) {
        if (GuiRoot) GuiRoot->MouseDown(button, x, y);
    };
    events.OnMouseUp = [this](int button, int x, int y) {
        FormMouseUp(button, x, y);
        if (GuiRoot) GuiRoot->MouseUp(button, x, y);
    };
    events.OnMouseMove = [this](int x, int y) {
        if (GuiRoot) GuiRoot->MouseMove(x, y);
    };
    // No close and no question: the settings are saved before the program has to end.
    events.OnDisplayLost = [this] { return SaveConfig(); };
    P.window->SetCaption(cp1251("Рубежан"));
}

TForm1::~TForm1() {
    // Sprites may still reach the form's state while the engine frees them.
    SpriteEngine.reset();
    // The platform outlives the form: leave no callback into it behind.
    Device.OnInitialize = nullptr;
    Device.OnRender = nullptr;
    Timer0.Enabled = false;
    Timer0.OnTimer = nullptr;
    Timer1.Enabled = false;
    Timer1.OnTimer = nullptr;
    P.window->Events = WindowEvents{};
}

// Must run before LoadConfig, which leaves a value as it finds it when its entry in the file is
// bad. The key pools are full here; TakeBoundKeysFromPools thins them after the load.
void TForm1::SetDefaults() {
    CharKeyPool = DefaultCharKeyPool();
    SpecialKeyPool = DefaultSpecialKeyPool();
    G.FullScreen = false;
    G.Antialias = true;
    G.Country.clear();
    G.PlayerName.clear();
    SetScore(0);
    G.MusicVolume = 250;
    G.EffectsVolume = 250;
    G.CurrentPlayer = 0;
    G.PlayerCount = 0;
    ResetHighScores();
    G.KeyCount = 4;
    G.Keys[0] = 39;  // Right
    G.Keys[1] = 37;  // Left
    G.Keys[2] = 32;  // Space fires
    G.Keys[3] = 38;  // Up
    // Copied before the file is read, so DefaultKeys holds the built-in keys even when the player
    // has bound others.
    for (std::int32_t i = 0; i < G.KeyCount; ++i)
        G.DefaultKeys[static_cast<std::size_t>(i)] = G.Keys[static_cast<std::size_t>(i)];
}

bool TForm1::FormCreate() {
    const auto fail = [this](const std::string& detail) {
        std::string text = "Failed to initialize device!";
        if (!detail.empty()) text += "\n" + detail;
        P.messageBox->ShowError(cp1251("Рубежан"), text);
        return false;
    };
    const auto run = [](const std::function<void()>& hook) {
        if (hook) hook();
    };

    // Emptied so that an earlier attempt's text cannot show up. DeviceInitialize fills it with the
    // file at fault; if it stays empty, the device's own error is shown.
    DeviceError.clear();
    if (!Device.Initialize()) return fail(DeviceError.empty() ? Device.Error() : DeviceError);
    // Only std::runtime_error and what derives from it become a message and a false result; a hook
    // that throws anything else takes the exception out of FormCreate.
    try {
        Keyboard.Initialize();
        run(Hooks.LoadLayout);
        KeepLayoutPlaces(*this);
        run(Hooks.BindMenuButtons);
        P.audio->Init(44100, 64);  // a machine without sound still plays, silently

        // The order matters: the file is laid over the defaults, and the keys leave the pools last
        // because the file may change which ones are bound.
        SetDefaults();
        LoadConfig();
        TakeBoundKeysFromPools();

        IWindow& window = *P.window;
        // The halves are kept as doubles and rounded once: a 1366 wide screen and an 805 wide
        // window give 683 - 402.5 = 280.5, which the default rounding mode takes to the even 280.
        const double left = window.ScreenWidth() / 2.0 - window.OuterWidth() / 2.0;
        const double top = window.ScreenHeight() / 2.0 - window.OuterHeight() / 2.0;
        window.SetPosition(static_cast<int>(std::nearbyint(left)),
                           static_cast<int>(std::nearbyint(top)));
        // The player's full-screen choice holds from the next start on, too.
        if (G.FullScreen) Device.SetWindowed(false);
        MyCanvas.SetAntialias(G.Antialias);

        SpriteEngine = std::make_unique<TSpriteEngine>();
        SpriteEngine->Images = &Images;
        SpriteEngine->SetCanvas(&MyCanvas);
        SpriteEngine->Form = this;
        // The index can come from the file, so it is checked against the ten slots; outside 0 to 9
        // PlayerName keeps its loaded value.
        if (G.CurrentPlayer >= 0 && G.CurrentPlayer < static_cast<std::int32_t>(Players.size()))
            G.PlayerName = Players[static_cast<std::size_t>(G.CurrentPlayer)];

        LoadSongs();
        LoadSounds();
        EnterState(gsIntro);
        window.ShowSystemCursor(false);

        run(Hooks.CreateParticleManager);
        run(Hooks.CreateCursor);
        run(Hooks.CreateShareScreen);
        run(Hooks.CreateGProc);
        P.random->Seed(P.clock->Now());
        run(Hooks.LoadLevelSettings);
        run(Hooks.CreateHelpLists);
    } catch (const std::runtime_error& e) {
        // A start-up file the game cannot read: its own message, naming the file.
        P.messageBox->ShowError(cp1251("Рубежан"), e.what());
        return false;
    }
    return true;
}

// Refuses by default and turns the request into a state change: menu screens go to the exit
// question, play and pause to the quit question. Only the share screen can let the window close. A
// state not listed ignores the request.
void TForm1::FormCloseQuery(bool& canClose) {
    canClose = false;
    const int state = G.GameState;
    switch (state) {
        case gsMainMenu:
        case gsHelp:
        case gsOptions:
        case gsHighScore:
        case gsClearScores:
        case gsChooseDifficulty:
        case gsChangePlayer:
        case gsDeletePlayer:
        case gsSoundOptions:
        case gsGraphicsOptions:
        case gsControlsOptions:
            LeaveState(state);
            EnterState(gsExitGame);
            break;
        case gsGame:
            // The question opens on top of the running game.
            EnterState(gsExitToMenu);
            break;
        case gsPause:
            // The pause is left first, so the question replaces it, whereas play stays underneath
            // its question.
            LeaveState(gsPause);
            EnterState(gsExitToMenu);
            break;
        case gsShareScreen:
            // With a countdown of 3 the window stays open, at 0 it may close; without the
            // countdown hook it closes at once.
            canClose = !Render.ShareScreenCountdown || Render.ShareScreenCountdown() <= 0;
            break;
        default:
            break;
    }
}

// A failed save does not hold up the closing; SaveConfig has reported it on stderr by then.
void TForm1::FormClose() {
    SaveConfig();
    OpenPlayUrl();
}

void TForm1::SystemQuit() {
    SaveConfig();
}

// The exchange goes first, which cancels its request. The songs have to be freed while the audio
// is still open, and the particle manager is let go before the device is finalized.
void TForm1::FormDestroy() {
    ScoreExchange = nullptr;
    for (int song : {G.MenuSong, G.GameSong, G.EndSong, G.IntroSong}) P.audio->FreeSong(song);
    P.audio->Close();
    G.ParticleManager.reset();
    Device.Finalize();
}

void TForm1::FormHide() {
    if (G.GameState == gsGame) EnterState(gsPause);
}

void TForm1::FormMinimize() {
    // A minimise may arrive twice (command and size); the second finds the pause.
    if (G.GameState == gsGame) EnterState(gsPause);
}

void TForm1::OpenPlayUrl() {
    OpenFileLink("play.url");
}

// Checks run from cheap to costly and the first failure gives the reason. The calls take an error
// code instead of throwing, so a file that cannot be looked up counts as refused.
bool TForm1::OpenFileLink(const std::string& path, std::string* why) {
    namespace fs = std::filesystem;
    std::string reason;
    const auto refuse = [&](const char* what) {
        if (why) *why = what;
        return false;
    };
    std::string name = path;
    // A path such as "Data\a.txt" becomes "Data/a.txt", since a backslash separates directories
    // only on Windows.
    for (char& c : name)
        if (c == '\\') c = '/';
    std::error_code ec;
    if (name.empty()) return refuse("it names no file");
    if (!fs::exists(name, ec)) return refuse("it is not there");
    if (!fs::is_regular_file(name, ec)) return refuse("it is not a file");
    // Both paths are resolved through links and ".." before they are compared, so a link inside
    // the game directory is judged by where it leads.
    const fs::path game = fs::weakly_canonical(fs::current_path(ec), ec);
    const fs::path file = fs::weakly_canonical(fs::absolute(name, ec), ec);
    if (ec) return refuse("its place cannot be told");
    // Only what the game brought along; a link must not reach out of the game directory.
    const fs::path rel = file.lexically_relative(game);
    // From /g, the file /g/play.url gives "play.url" and passes, while /h/a.txt gives "../h/a.txt"
    // and is refused. The first path component is compared whole, so a file called "..a" still
    // passes. The result is empty when the paths have no common root, as on two drives.
    if (rel.empty() || *rel.begin() == "..") return refuse("it lies outside the game directory");
    if (P.shell->Open(name, reason)) return true;
    if (why) *why = reason;
    return false;
}

}  // namespace rz
