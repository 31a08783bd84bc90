#pragma once
// The main form: owns the platform components and the whole shared state of a run.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Archive.h"
#include "platform/Gui.h"
#include "platform/Platform.h"
#include "platform/gui/GuiBase.h"
#include "shell/Battlefield.h"
#include "shell/GameState.h"
#include "shell/Slide.h"

namespace rz {

class TSpriteEngine;
class TCursor;
class TMenuSprite;
class TGProc;
class TXParticleManager;
class TShareScreen;
class THelp_Sprite;
class TList_Strings;

// One row of the high-score table; each array is indexed by difficulty + 1 (1..3).
struct THighScoreEntry {
    std::array<std::string, 4> Place;
    std::array<std::string, 4> Name;
    std::array<std::string, 4> Score;
};

struct TSoundSlot {
    int Stream = -1;
    int Channel = -1;
    bool Playing = false;
};

// The game-wide variables. Kept together so a test can make a fresh set.
struct TGameVars {
    TGameState GameState = gsExitToMenu;
    std::uint8_t Difficulty = 0;
    std::uint8_t HighScorePage = 0;
    std::int32_t CurrentLevel = 0;
    std::int32_t PendingScore = 0;
    std::string PlayerName;  // CP1251
    std::string Country;     // CP1251
    // The score server: its host (a name or address, with an optional ":port"), serving the
    // score requests and the online table page, and the one-character key that it expects
    // in every score record.
    std::string ScoreServerHost = "localhost";
    char ScoreKey = '1';
    // How long the whole exchange with the score server may take; the tests shorten it.
    std::uint32_t ScoreExchangeTimeoutMs = 10000;
    std::int32_t MusicVolume = 250;
    std::int32_t EffectsVolume = 250;
    std::int32_t PlayerCount = 0;
    std::int32_t CurrentPlayer = 0;
    bool FullScreen = false;
    bool Antialias = true;
    std::int32_t KeyCount = 4;
    std::array<std::int32_t, 21> Keys{39, 37, 32, 38};
    std::array<std::int32_t, 21> DefaultKeys{};
    int MenuSong = -1, GameSong = -1, EndSong = -1, IntroSong = -1;

    std::shared_ptr<TXParticleManager> ParticleManager;
    std::shared_ptr<TShareScreen> ShareScreen;
    std::shared_ptr<TGProc> GProc;
    THelp_Sprite* HelpSprite = nullptr;  // owned by the sprite engine
    std::shared_ptr<TList_Strings> HelpBodyLines, HelpTitleLines;

    // The briefing's animation, reset when it begins.
    std::int32_t GeneralMouthFrame = 0;  // 0 or 1
    std::int32_t HeroMouthFrame = 0;     // 0 to 2
    bool HeroMouthOpening = true;        // the way HeroMouthFrame moves
    std::int32_t HeroEyeShift = 0;       // 0 or 5 pixels up

    std::array<bool, 5> ScreenChoice{};  // [1..4]
    TGameState PausedOver = gsGame;      // what the pause goes back to: play or the quit question
    // The profile screen on show has added or removed its profile: a second click while it
    // slides out does it no more.
    bool ProfileChanged = false;
    TSlide Slide;  // the one running screen slide

    TBattlefield Battle;
};

// Enter, update and leave handlers of one game state; empty ones do nothing.
struct TStateHandlers {
    std::function<void()> Enter, Update, Leave;
};

class TForm1 {
  public:
    explicit TForm1(const Platform& platform);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- components (platform) ---
    Platform P;
    IGraphicsDevice& Device;
    ICanvas& MyCanvas;
    IImageList& Images;
    IFontList& Fonts;
    IKeyboard& Keyboard;
    IMouse& Mouse;
    Timer& Timer0;                      // the frame timer ("Timer")
    Timer& Timer1;                      // the 100 ms window timer
    Archive Archive1;                   // "Data\data.vrk", read-only
    Archive Archive2;                   // "Data\gdata.vrk", read-only
    Archive Archive3;                   // "Data\data1.vrk", opened for update
    std::unique_ptr<TGuiBase> GuiRoot;  // the GUI; made when the layout is loaded
    IGuiBase* GuiBase = nullptr;        // the layout's screens, once loaded
    // Where each control stands in the layout as loaded, by upper-case name (KeepLayoutPlaces).
    std::map<std::string, TLayoutPlace> LayoutPlaces;

    // --- the form's own fields ---
    std::array<bool, 256> KeyReleased{};
    std::array<std::string, 10> Players;
    std::int32_t HelpPage = 0;
    std::int32_t HelpPageCount = 0;
    std::array<THighScoreEntry, 11> HighScores;  // [1..10]
    std::array<TSoundSlot, 10> Sounds;
    std::unique_ptr<TSpriteEngine> SpriteEngine;
    TCursor* Cursor = nullptr;  // owned by the sprite engine
    std::bitset<256> CharKeyPool;
    std::bitset<256> SpecialKeyPool;
    TMenuSprite* Logo = nullptr;  // owned by the sprite engine
    std::int32_t FrameCounter = 0;
    std::string ScoreCode;
    bool GameOverShown = false;
    bool VictoryShown = false;
    std::int32_t ShareClickDelay = 0;

    TGameVars G;

    // --- game-state machine ---
    std::array<TStateHandlers, kGameStateCount> StateHandlers;
    // Click handlers of the layout's buttons by control name, filled by each screen's
    // install; BindMenuButtons wires them to the controls at start-up.
    std::map<std::string, std::function<void()>> ButtonHandlers;
    void EnterState(int state);
    void UpdateState(int state);
    void LeaveState(int state);
    // A tick of play leaves play once. What can take the game out of play within a tick comes
    // in this order: the hero's last death in the frame (the game-over screen), the player's
    // Esc and pause keys, the stage's end in the game tick (the stage-complete screen). The
    // first of them wins, and nothing after it in that tick changes the state: a key is
    // dropped, a stage's end comes in the next tick of play. Only the pause may still come
    // over the quit question that the same tick's Esc has just opened.
    bool MayLeavePlayFor(TGameState state) const;

    // --- start-up, shut-down and window events ---
    // Operations of start-up steps that later parts of the game fill in; empty ones are
    // skipped, the order stays. A hook that cannot go on (a missing or damaged file) throws
    // std::runtime_error naming the file and what is wrong: the start-up shows it and fails.
    struct StartupHooks {
        std::function<void()> LoadLayout;             // after the keyboard
        std::function<void()> BindMenuButtons;        // right after the layout
        std::function<void()> CreateParticleManager;  // after entering the intro
        std::function<void()> CreateCursor;
        std::function<void()> CreateShareScreen;
        std::function<void()> CreateGProc;
        std::function<void()> LoadLevelSettings;  // after seeding the random generator
        std::function<void()> CreateHelpLists;    // last
    } Hooks;
    // False when the device or a start-up file failed; the message has been shown and the
    // program must end.
    bool FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void FormDestroy();
    void FormHide();
    void FormMinimize();  // WMSysCommand SC_MINIMIZE and WMSize SIZE_MINIMIZED
    void OpenPlayUrl();
    // Opens a file of the game directory with the desktop; nothing for a missing file or
    // one outside the game directory. False when nothing was opened, with why when asked.
    bool OpenFileLink(const std::string& path, std::string* why = nullptr);
    // The session ends (SIGINT, SIGTERM, logout): saves the configuration, no questions.
    void SystemQuit();

    // --- frame loop ---
    void TimerTimer();
    void DeviceInitialize(bool& success);
    void DeviceRender();
    void Timer1Timer();
    // The frame every update handler draws: Render, the GUI's update (not in gsIntro and
    // gsGame), Flip.
    void RenderFrame(Color clearColor = 0);
    // The online score exchange while it runs beside the frames: stepped once a tick after
    // the state's update until it returns false. Dropping it cancels its request.
    std::function<bool()> ScoreExchange;
    std::uint32_t LastRenderTick = 0;
    float FrameDelta = 0;
    // Why the device initialisation failed (the file and what is wrong), for the message.
    std::string DeviceError;
    // Drawing items of later parts, called by DeviceRender in its order.
    struct RenderHooks {
        std::function<void(float delta)> ParticleUpdate;
        std::function<void()> ParticleDrawFiltered;
        std::function<void()> ParticleDrawAll;
        std::function<void()> DrawHud;
        std::function<void()> DrawLevelBackground;
        std::function<void()> DrawBackgroundLayers;
        std::function<void()> DrawScenery;
        std::function<void()> DrawCutScene;
        std::function<void()> ShareScreenHover;
        std::function<void()> ShareScreenDraw;
        std::function<void(float delta)> CursorMove;
        std::function<void()> CursorDraw;
        std::function<bool()> CursorVisible;
        std::function<int()> ShareScreenCountdown;
        std::function<void()> ShareScreenCountdownTick;
        std::function<void(int x, int y)> ShareScreenMouseUp;
    } Render;

    // --- input ---
    void FormKeyUp(int key);
    void ClearReleasedKeys();
    static std::uint8_t VirtualKeyToScanCode(int code);
    // The keys free for binding before any is bound. P is the pause key and is never offered.
    static std::bitset<256> DefaultCharKeyPool();
    static std::bitset<256> DefaultSpecialKeyPool();
    void FormMouseUp(int button, int x, int y);

    // --- sound ---
    void PlaySound(const std::string& name);
    void LoadSounds();
    void LoadSongs();
    void SwitchSong(int from, int to);
    void ApplyMusicVolume();

    // --- encoded score, configuration, high scores ---
    void SetScore(std::int32_t score);
    std::int32_t GetScore() const;
    void ResetHighScores();
    // Writes Config.cfg through a temporary file flushed to the disk, then renamed over it (a
    // link is saved through to its target); false (reported on stderr, the old file intact)
    // when it could not be written, is read-only or could not be read at start-up.
    bool SaveConfig();
    // Reads Config.cfg when there is one; a damaged file keeps what read cleanly, the rest
    // stays at the defaults, and the file is kept beside it as Config.cfg.bad. An unreadable
    // one leaves the defaults. A temporary left by a killed save is removed.
    void LoadConfig();
    // Where Config.cfg is read and written: the game directory when it is writable, else the
    // user's configuration directory.
    std::string ConfigPath() const;

    // --- help texts ---
    // Refills the help lists with the title and text of HelpPage; outside the pages both
    // stay empty.
    void BuildHelpText();

  private:
    void EnginePasses(float delta);
    void DrawPicture(const char* name, std::uint32_t effect);
    void DrawGui();
    void ParticleUpdate(float delta);
    void ParticleDrawFiltered();
    void CursorMove();
    void CursorDraw();
    void DrawEndPicture(const char* name);
    void SetDefaults();
    void TakeBoundKeysFromPools();

    // Where a file of the game directory is written (WritablePath); the first time one cannot go
    // there, why and where it goes instead is said on stderr, once a run. elsewhere, when
    // given, gets that reason.
    std::string WritableFile(const std::string& rel, std::string* elsewhere = nullptr) const;

    // Config.cfg was there at start-up but could not be read: it may still hold the player's
    // settings, so no save of this run replaces it.
    bool configUnreadable_ = false;
    mutable bool toldWhereFilesGo_ = false;
};

}  // namespace rz
