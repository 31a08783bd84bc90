/*
 * Queues mouse events and turns them, once per Update, into the motion and button state the game
 * reads. The mouse must be taken first: until then HandleEvent drops events and Update tries
 * Initialize again. Losing the focus gives the mouse up through Finalize, which clears the queue,
 * the motion and the buttons, so no button stays held.
 */
#include "platform/sdl/SdlMouse.h"

namespace rz {

int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        // SDL counts left, middle, right; the game puts right before middle, so subtracting one
        // would not do.
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

bool SdlMouse::Focused() const {
    return !window_ || SDL_GetKeyboardFocus() == window_;
}

bool SdlMouse::Initialize() {
    if (!Focused()) return false;
    if (window_ && SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return false;
    acquired_ = true;
    return true;
}

void SdlMouse::Finalize() {
    if (window_) SDL_SetRelativeMouseMode(SDL_FALSE);
    acquired_ = false;
    buffer_.clear();
    pressed_.fill(false);
    dx_ = dy_ = 0;
}

void SdlMouse::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // In the background the mouse is lost, as the exclusive mouse was.
        if (acquired_) Finalize();
        return;
    }
    if (!acquired_) return;
    Buffered b;
    if (e.type == SDL_MOUSEMOTION) {
        b.dx = e.motion.xrel;
        b.dy = e.motion.yrel;
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        b.button = MouseButtonFromSdl(e.button.button);
        if (b.button < 0) return;
        b.down = e.type == SDL_MOUSEBUTTONDOWN;
    } else {
        return;
    }
    // A full queue loses its oldest entry, so the latest button changes still count.
    if (buffer_.size() >= 256) buffer_.pop_front();
    buffer_.push_back(b);
}

void SdlMouse::Update() {
    dx_ = dy_ = 0;
    if (!acquired_) {
        Initialize();
        return;
    }
    for (const Buffered& b : buffer_) {
        dx_ += b.dx;
        dy_ += b.dy;
        // Played in order, so a press and its release within one tick end as released. Motion
        // entries carry -1 and leave the buttons alone.
        if (b.button >= 0) pressed_[static_cast<std::size_t>(b.button)] = b.down;
    }
    buffer_.clear();
}

bool SdlMouse::Pressed(int button) const {
    return button >= 0 && button < 8 && pressed_[static_cast<std::size_t>(button)];
}

}  // namespace rz
