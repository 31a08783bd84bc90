#include "platform/sdl/SdlApp.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/Text.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/VirtualKeys.h"

namespace rz {

SdlApp::SdlApp(SdlWindow& window, SdlMouse* mouse, Timer& frameTimer, Timer& windowTimer,
               Callbacks callbacks, LoopCounter counter)
    : window_(window),
      mouse_(mouse),
      frameTimer_(frameTimer),
      windowTimer_(windowTimer),
      callbacks_(std::move(callbacks)),
      counter_(std::move(counter)) {
    if (!counter_.now) counter_ = {[] { return SDL_GetPerformanceCounter(); }, 0};
    if (counter_.frequency == 0) counter_.frequency = SDL_GetPerformanceFrequency();
    frequency_ = std::max<std::uint64_t>(1, counter_.frequency);
}

void SdlApp::Dispatch(const SDL_Event& event) {
    if (exit_ != Exit::None) return;
    SDL_Event e = event;
    window_.ToFrame(e);
    if (mouse_) mouse_->HandleEvent(e);
    WindowEvents& ev = window_.Events;
    switch (e.type) {
        case SDL_QUIT:
            if (callbacks_.systemQuit) callbacks_.systemQuit();
            exit_ = Exit::SystemQuit;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    window_.Close();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (ev.OnMinimize) ev.OnMinimize();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    if (ev.OnHide) ev.OnHide();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = VirtualKeyFromSdl(e.key.keysym);
            if (key == 0) break;
            auto& handler = e.type == SDL_KEYDOWN ? ev.OnKeyDown : ev.OnKeyUp;
            if (handler) handler(key);
            // These keys type a control character of their own, as they do on Windows (a
            // text box moves its focus on Tab); SDL's text input leaves them out.
            const bool control = key == 8 || key == 9 || key == 13 || key == 27;
            if (e.type == SDL_KEYDOWN && control && ev.OnChar && !(e.key.keysym.mod & KMOD_ALT))
                ev.OnChar(std::string(1, static_cast<char>(key)));
            break;
        }
        case SDL_TEXTINPUT:
            if (ev.OnChar) {
                const std::string text = cp1251(e.text.text);
                if (!text.empty()) ev.OnChar(text);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MouseButtonFromSdl(e.button.button);
            if (button < 0) break;
            // Already turned into 800 x 600 frame pixels, by SDL's renderer or the window.
            auto& handler = e.type == SDL_MOUSEBUTTONDOWN ? ev.OnMouseDown : ev.OnMouseUp;
            if (handler) handler(button, e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.OnMouseMove) ev.OnMouseMove(e.motion.x, e.motion.y);
            break;
        default:
            break;
    }
    CheckClosed();
}

void SdlApp::CheckClosed() {
    if (exit_ == Exit::None && window_.CloseAllowed()) {
        exit_ = Exit::Closed;
        if (callbacks_.closed) callbacks_.closed();
    }
}

void SdlApp::FireTimers() {
    const std::uint64_t now = Now();
    // The frame timer is due at once when switched on, the window timer a period later;
    // then each keeps its pace (TickPacer), never catching up after a slow tick.
    if (frameTimer_.Enabled && !frameWasEnabled_) frames_.Start(now);
    frameWasEnabled_ = frameTimer_.Enabled;
    if (frameTimer_.Enabled && frames_.Due(now)) {
        const int fps = std::clamp(frameTimer_.MaxFPS, 1, 1000);
        frames_.Tick(now, frequency_ / std::uint64_t(fps));
        if (frameTimer_.OnTimer) frameTimer_.OnTimer();
        CheckClosed();
        if (exit_ != Exit::None) return;
    }
    const std::uint64_t later = Now();
    const std::uint64_t period =
        frequency_ * std::uint64_t(std::max(1, windowTimer_.IntervalMs)) / 1000;
    if (windowTimer_.Enabled && !windowWasEnabled_) windowTicks_.Start(later + period);
    windowWasEnabled_ = windowTimer_.Enabled;
    if (windowTimer_.Enabled && windowTicks_.Due(later)) {
        windowTicks_.Tick(later, period);
        if (windowTimer_.OnTimer) windowTimer_.OnTimer();
        CheckClosed();
    }
}

int SdlApp::Step() {
    if (exit_ == Exit::None && QuitSignalled()) {
        // SIGINT or SIGTERM: the end of the session.
        if (callbacks_.systemQuit) callbacks_.systemQuit();
        exit_ = Exit::SystemQuit;
        return -1;
    }
    SDL_Event e;
    while (exit_ == Exit::None && SDL_PollEvent(&e)) Dispatch(e);
    if (exit_ != Exit::None) return -1;
    FireTimers();
    if (exit_ != Exit::None) return -1;
    const std::uint64_t now = Now();
    std::uint64_t due = now + frequency_ / 100;  // look at the events at least every 10 ms
    if (frameTimer_.Enabled) due = std::min(due, frames_.NextDue());
    if (windowTimer_.Enabled) due = std::min(due, windowTicks_.NextDue());
    waitNanos_ = due <= now ? 0 : std::int64_t((due - now) * 1000000000 / frequency_);
    return static_cast<int>(waitNanos_ / 1000000);
}

void SdlApp::Sleep(std::int64_t nanos) {
    // Until the very moment the next timer is due, on the monotonic clock: waking a
    // millisecond early would leave the rest of it to a busy wait.
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += static_cast<time_t>(nanos / 1000000000);
    until.tv_nsec += static_cast<long>(nanos % 1000000000);
    if (until.tv_nsec >= 1000000000) {
        until.tv_nsec -= 1000000000;
        ++until.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

SdlApp::Exit SdlApp::Run() {
    const bool deferred = SetQuitSignalsDeferred(true);
    while (exit_ == Exit::None) {
        ++rounds_;
        if (Step() >= 0 && waitNanos_ > 0) Sleep(waitNanos_);
    }
    SetQuitSignalsDeferred(deferred);
    return exit_;
}

}  // namespace rz
