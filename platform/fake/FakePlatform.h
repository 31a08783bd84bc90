#pragma once
// Fakes of every platform component, bundled so a test can make a main form headless.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeFonts.h"
#include "platform/fake/FakeImages.h"
#include "platform/fake/ScriptedRandom.h"

namespace rz {

class FakeDevice : public IGraphicsDevice {
  public:
    bool Initialize() override;
    const std::string& Error() const override { return error; }
    void Render(Color clearColor, bool clear) override;
    void Flip() override { log.push_back("Flip"); }
    void Finalize() override { log.push_back("Finalize"); }
    bool Windowed() const override { return windowed; }
    void SetWindowed(bool w) override { windowed = w; }
    int Width() const override { return 800; }
    int Height() const override { return 600; }

    bool failCreate = false;  // the device itself cannot be made
    bool windowed = true;
    std::string error;
    std::vector<std::string> log;  // "Initialize", "Render", "Flip", "Finalize"
    std::vector<Color> clearColors;
};

class FakeWindow : public IWindow {
  public:
    void SetCaption(const std::string& c) override { caption = c; }
    int Left() const override { return left; }
    int Top() const override { return top; }
    int OuterWidth() const override { return 806; }
    int OuterHeight() const override { return 629; }
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }
    void SetPosition(int l, int t) override {
        left = l;
        top = t;
    }
    void ShowSystemCursor(bool show) override { cursorShown = show; }
    void MousePosition(int& x, int& y) const override {
        x = mouseX;
        y = mouseY;
    }
    void Close() override;
    std::string ClipboardText() const override { return clipboard; }

    std::string caption;
    int left = 0, top = 0;
    bool cursorShown = true;
    int mouseX = 0, mouseY = 0;
    std::string clipboard;
    bool closed = false;  // a Close() was allowed by OnCloseQuery
};

class FakeKeyboard : public IKeyboard {
  public:
    bool Initialize() override { return initialized = true; }
    void Update() override { ++updates; }
    bool Key(int scanCode) const override {
        return scanCode >= 0 && scanCode < 256 && down[static_cast<std::size_t>(scanCode)];
    }
    bool down[256] = {};
    bool initialized = false;
    int updates = 0;
};

class FakeMouse : public IMouse {
  public:
    bool Initialize() override {
        acquired = true;
        ++initializations;
        return true;
    }
    void Finalize() override { acquired = false; }
    void Update() override { acquired = true; }
    int DeltaX() const override { return dx; }
    int DeltaY() const override { return dy; }
    bool Pressed(int button) const override { return button >= 0 && button < 8 && pressed[button]; }
    int dx = 0, dy = 0;
    bool pressed[8] = {};
    bool acquired = false;
    int initializations = 0;
};

// Records what the game asked of the sound library.
class FakeAudio : public IAudio {
  public:
    bool Init(int, int) override { return initialized = true; }
    void Close() override { log.push_back("Close"); }
    int OpenSample(const std::string& path) override;
    int PlaySample(int sample) override;
    void StopSample(int sample) override;
    void SetChannelVolume(int channel, int volume) override;
    int LoadSong(const std::string& path) override;
    void FreeSong(int song) override;
    void PlaySong(int song) override;
    void StopSong(int song) override;
    void SetSongLooping(int song, bool loop) override;
    void SetSongVolume(int song, int volume) override;

    bool initialized = false;
    std::vector<std::string> missing;  // paths that fail to open
    std::vector<std::string> samples;  // opened, by handle
    std::vector<std::string> songs;    // loaded, by handle
    std::map<int, int> channelVolume;
    std::vector<std::string> log;  // "play <path>", "stop <path>", "song <path>" ...
    int nextChannel = 0;
};

class FakeShell : public IShell {
  public:
    using IShell::Open;
    // Opens nothing and says this when set.
    bool Open(const std::string& path, std::string& why) override {
        if (!refusal.empty()) {
            why = refusal;
            return false;
        }
        opened.push_back(path);
        return true;
    }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
    std::string refusal;
};

class FakeMessageBox : public IMessageBox {
  public:
    void ShowError(const std::string& caption, const std::string& text) override {
        shown.push_back(caption + ": " + text);
    }
    void ShowInfo(const std::string& caption, const std::string& text) override {
        notices.push_back(caption + ": " + text);
    }
    std::vector<std::string> shown;    // errors
    std::vector<std::string> notices;  // information boxes
};

// Requests whose replies come after a scripted number of polls.
class FakeHttp : public IHttp {
  public:
    static constexpr int kNever = -1;  // a reply that never comes
    std::unique_ptr<IHttpRequest> Start(const std::string& url, std::uint32_t timeoutMs) override;
    std::vector<std::string> requests;
    std::vector<std::uint32_t> timeouts;  // what each request was given
    std::deque<HttpResult> replies;       // served in order; an empty queue fails
    // The polls each request waits for its reply, in order; without one the first poll
    // has it.
    std::deque<int> pollsBeforeReply;
    int open = 0;       // requests started and not dropped yet
    int cancelled = 0;  // dropped before their reply came
};

// All of the above, wired into one Platform.
struct FakePlatform {
    FakePlatform();
    FakeWindow window;
    FakeDevice device;
    FakeCanvas canvas;
    FakeImageList images;
    FakeFontList fonts;
    FakeKeyboard keyboard;
    FakeMouse mouse;
    FakeAudio audio;
    FakeClock clock;
    ScriptedRandom random;
    FakeShell shell;
    FakeMessageBox messageBox;
    FakeHttp http;
    Timer frameTimer;
    Timer windowTimer;
    Platform platform;
};

}  // namespace rz
