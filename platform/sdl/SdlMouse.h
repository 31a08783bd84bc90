#pragma once
// The play-time mouse: SDL's relative mouse mode stands in for the exclusive mouse. The main
// loop hands it the mouse events; Update sums the motion buffered since the last one.

#include <SDL.h>

#include <array>
#include <deque>

#include "platform/Input.h"

namespace rz {

class SdlMouse : public IMouse {
  public:
    // window: the mouse is only taken while it has the focus (nullptr: always, no SDL calls).
    explicit SdlMouse(SDL_Window* window = nullptr) : window_(window) {}
    bool Initialize() override;
    void Finalize() override;
    void Update() override;
    int DeltaX() const override { return dx_; }
    int DeltaY() const override { return dy_; }
    bool Pressed(int button) const override;

    // Called by the main loop for every event; buffers mouse motion and buttons while the
    // mouse is taken (at most 256 events, as the exclusive mouse kept).
    void HandleEvent(const SDL_Event& e);
    bool Acquired() const { return acquired_; }

  private:
    struct Buffered {
        int dx = 0, dy = 0;
        int button = -1;  // 0 left, 1 right, 2 middle, 3.. extra
        bool down = false;
    };
    bool Focused() const;

    SDL_Window* window_;
    bool acquired_ = false;
    std::deque<Buffered> buffer_;
    int dx_ = 0, dy_ = 0;
    std::array<bool, 8> pressed_{};
};

// The game's button number of an SDL mouse button: 0 left, 1 right, 2 middle, 3 and 4 the
// side buttons; -1 for others.
int MouseButtonFromSdl(Uint8 button);

}  // namespace rz
