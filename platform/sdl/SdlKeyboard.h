#pragma once
// The play-time keyboard: SDL's key state read once per tick, by the game's scan codes
// (the numbering of the PC keyboard's set-1 codes, extended keys at 128 and up).

#include <SDL.h>

#include <array>

#include "platform/Input.h"

namespace rz {

// The SDL scancode of a game scan code (SDL_SCANCODE_UNKNOWN when there is none).
SDL_Scancode SdlScancodeFromScanCode(int scanCode);

class SdlKeyboard : public IKeyboard {
  public:
    // window: keys count only while it has the keyboard focus (nullptr: always).
    explicit SdlKeyboard(SDL_Window* window = nullptr) : window_(window) {}
    bool Initialize() override { return true; }
    void Update() override;
    bool Key(int scanCode) const override;
    // The state to read instead of SDL's own (tests); nullptr goes back to SDL's.
    void SetStateSource(const Uint8* state, int count) {
        source_ = state;
        sourceCount_ = count;
    }

  private:
    SDL_Window* window_;
    const Uint8* source_ = nullptr;
    int sourceCount_ = 0;
    std::array<bool, 256> down_{};
};

}  // namespace rz
