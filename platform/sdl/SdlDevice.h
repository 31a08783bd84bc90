#pragma once
// The graphics device: one SDL renderer, on the game's window (800 x 600 logical pixels,
// letterboxed in full screen) or, for headless tests and golden frames, on a surface.
//
// On the window the renderer is chosen once, by what the machine has: the accelerated one
// when its OpenGL driver runs on a graphics card, else SDL's software renderer, with no
// OpenGL context made at all. The choice is named in one line on stderr. SDL_RENDER_DRIVER,
// when set, is obeyed as SDL obeys it.
//
// The software renderer always draws an 800 x 600 frame, so that the canvas's own ways of
// drawing hold in full screen as in the window: in the window that frame is the window's own
// pixels; on a window of any other size it is a frame of the device's, scaled once into the
// window at the present (smooth when the canvas filters smoothly, else nearest), letterboxed
// as the accelerated renderer's logical size does it.

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"
#include "platform/sdl/FrameScaler.h"
#include "platform/sdl/FullScreen.h"
#include "platform/sdl/SdlCanvas.h"

namespace rz {

// Whether an OpenGL renderer string names a rasteriser that runs on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

class SdlDevice : public IGraphicsDevice {
  public:
    // Draws into the window (which must outlive the device). Without one (it could not be
    // made, for the reason given) Initialize fails with that reason.
    explicit SdlDevice(SDL_Window* window, std::string noWindow = {});
    // Draws with the software renderer into the surface (which must outlive the device).
    static std::unique_ptr<SdlDevice> ForSurface(SDL_Surface* target);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    SdlCanvas& Canvas() { return canvas_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // How frames reach the screen, in words ("software renderer", "opengl on ...").
    const std::string& PresentPath() const { return path_; }
    // The software renderer's 800 x 600 frame on the window; none on the accelerated one.
    SDL_Surface* Frame() const { return frame_; }
    FrameScaler& Scaler() { return scaler_; }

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
    // The renderer for the window, chosen as described above.
    SDL_Renderer* WindowRenderer();
    SDL_Renderer* SoftwareRenderer();
    // The frame drawn into the window's pixels when they are the frame's size and layout,
    // else into the device's own.
    void PointFrame();

    SDL_Window* window_ = nullptr;
    FullScreen fullScreen_{nullptr};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    std::vector<Uint32> framePixels_;
    FrameScaler scaler_;
    SdlCanvas canvas_;
    std::string error_;
    std::string noWindow_;
    std::string path_;
    bool chosen_ = false;    // the window's renderer has been chosen
    bool hardware_ = false;  // and it is the accelerated one
    bool windowed_ = true;
};

}  // namespace rz
