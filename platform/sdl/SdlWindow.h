#pragma once
// The game's one window: 800 x 600 client pixels, not resizable, centred at first.

#include <SDL.h>

#include <string>

#include "platform/Window.h"
#include "platform/sdl/FrameScaler.h"

namespace rz {

class SdlWindow : public IWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video on a display a player can see. SDL would fall back to drawing
    // offscreen, where the game plays on unseen; that driver, like the dummy one, is used
    // only when SDL_VIDEODRIVER asks for it by name. False, with why, without a display.
    static bool StartVideo(std::string& why);

    // Makes the window (SDL video must be up); false with Error when it cannot.
    bool Create(int clientWidth = 800, int clientHeight = 600);
    const std::string& Error() const { return error_; }
    SDL_Window* Handle() const { return window_; }

    // Whether a close request was allowed (by OnCloseQuery): the main loop then ends.
    bool CloseAllowed() const { return closeAllowed_; }

    void SetCaption(const std::string& cp1251Caption) override;
    int Left() const override;
    int Top() const override;
    int OuterWidth() const override;
    int OuterHeight() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SetPosition(int left, int top) override;
    void ShowSystemCursor(bool show) override;
    void MousePosition(int& x, int& y) const override;
    // The mouse's place and movement in an event, from window pixels to the 800 x 600
    // frame's, where the frame is scaled into the window without SDL's renderer (which maps
    // the events itself).
    void ToFrame(SDL_Event& e);
    void Close() override;
    std::string ClipboardText() const override;

  private:
    void Borders(int& top, int& left, int& bottom, int& right) const;
    // The frame's place in the window when no renderer of SDL's maps it; false when one does.
    bool OwnLetterbox(Letterbox& box) const;

    SDL_Window* window_ = nullptr;
    std::string error_;
    int clientWidth_ = 800, clientHeight_ = 600;
    bool closeAllowed_ = false;
    float carryX_ = 0, carryY_ = 0;  // what is left of the movements over whole pixels
};

}  // namespace rz
