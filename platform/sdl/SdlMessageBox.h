#pragma once
// Error messages: always on stderr, and in a box when there is a screen to show it on.

#include <SDL.h>

#include <cstdint>

#include "platform/Shell.h"

namespace rz {

class SdlMessageBox : public IMessageBox {
  public:
    explicit SdlMessageBox(SDL_Window* owner = nullptr) : owner_(owner) {}
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowInfo(const std::string& caption, const std::string& text) override;
    // No box in a headless run (RZ_HEADLESS set, or no real video driver): it would wait
    // for a click that never comes.
    static bool CanShowBox();

  private:
    void Show(std::uint32_t flags, const std::string& caption, const std::string& text);
    SDL_Window* owner_;
};

}  // namespace rz
