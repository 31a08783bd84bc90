#pragma once
// The main loop: SDL events to the window's events, and the frame and window timers, all on
// the one main thread.

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/TickPacer.h"
#include "platform/sdl/SdlMouse.h"
#include "platform/sdl/SdlWindow.h"

namespace rz {

// The clock the main loop's timers keep to: SDL's performance counter unless a test gives its
// own.
struct LoopCounter {
    std::function<std::uint64_t()> now;
    std::uint64_t frequency = 0;
};

class SdlApp {
  public:
    struct Callbacks {
        std::function<void()> closed;      // the close was allowed: the form's FormClose
        std::function<void()> systemQuit;  // SIGINT, SIGTERM, end of session: save and go
    };
    enum class Exit { None, Closed, SystemQuit };

    SdlApp(SdlWindow& window, SdlMouse* mouse, Timer& frameTimer, Timer& windowTimer,
           Callbacks callbacks, LoopCounter counter = {});

    // Runs until the window is closed or the session ends.
    Exit Run();
    // One round: every pending event, then the timers that are due. Returns how many
    // milliseconds may pass before a timer is due (capped), or -1 once the loop is over.
    int Step();
    // How many rounds Run has made.
    std::uint64_t Rounds() const { return rounds_; }
    // One event, as the loop delivers it.
    void Dispatch(const SDL_Event& e);
    Exit Finished() const { return exit_; }

  private:
    void FireTimers();
    static void Sleep(std::int64_t nanos);
    void CheckClosed();
    std::uint64_t Now() const { return counter_.now(); }

    SdlWindow& window_;
    SdlMouse* mouse_;
    Timer& frameTimer_;
    Timer& windowTimer_;
    Callbacks callbacks_;
    Exit exit_ = Exit::None;
    LoopCounter counter_;
    std::uint64_t frequency_;
    TickPacer frames_;
    TickPacer windowTicks_;
    bool frameWasEnabled_ = false;
    bool windowWasEnabled_ = false;
    std::uint64_t rounds_ = 0;
    std::int64_t waitNanos_ = 0;  // from the last Step until a timer is due
};

}  // namespace rz
