#pragma once
// Full screen for the game's window, as it really comes out. SDL asks the window manager for
// it and then takes the window for the display's size at once; on an X display without a
// window manager (a kiosk, a bare session) no one resizes the window, and SDL would draw a
// display-sized picture into a window that stayed small. So on X the window's own geometry
// is read back from the server: without a window manager, or when it does not give the
// window the whole display, the window is made borderless and laid over the display itself;
// when even that does not hold, the window stays a window. Each fallback is said once on
// stderr.

#include <SDL.h>

namespace rz {

class FullScreen {
  public:
    explicit FullScreen(SDL_Window* window) : window_(window) {}

    // True when the window now covers its display.
    bool Enter();
    // Back to a window of the client size (placed by the caller).
    void Leave(int clientWidth, int clientHeight);

  private:
    enum class Way { Windowed, Desktop, Covered };
    // Whether the window, as the X server has it, covers the display and SDL knows its size;
    // waits up to the time given for a window manager to get there.
    bool Covers(int waitMs) const;
    void Say(const char* text);

    SDL_Window* window_;
    Way way_ = Way::Windowed;
    bool told_ = false;
};

}  // namespace rz
