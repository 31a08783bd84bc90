#pragma once
// The graphics device: one SDL renderer, on the game's window (800 x 600 logical pixels,
// letterboxed in full screen) or, for headless tests and golden frames, on a surface.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/sdl/SdlCanvas.h"

namespace rz {

class SdlDevice : public IGraphicsDevice {
  public:
    // Draws into the window (which must outlive the device).
    explicit SdlDevice(SDL_Window* window);
    // Draws with the software renderer into the surface (which must outlive the device).
    static std::unique_ptr<SdlDevice> ForSurface(SDL_Surface* target);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    SdlCanvas& Canvas() { return canvas_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    bool Initialize() override;
    const std::string& Error() const override { return error_; }
    void Render(Color clearColor, bool clear) override;
    void Flip() override;
    void Finalize() override;
    bool Windowed() const override { return windowed_; }
    void SetWindowed(bool windowed) override;
    int Width() const override { return 800; }
    int Height() const override { return 600; }

  private:
    SdlDevice() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlCanvas canvas_;
    std::string error_;
    bool windowed_ = true;
};

}  // namespace rz
