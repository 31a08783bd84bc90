#include "platform/sdl/SdlDevice.h"

namespace rz {

SdlDevice::SdlDevice(SDL_Window* window) : window_(window) {}

std::unique_ptr<SdlDevice> SdlDevice::ForSurface(SDL_Surface* target) {
    std::unique_ptr<SdlDevice> device(new SdlDevice());
    device->surface_ = target;
    return device;
}

SdlDevice::~SdlDevice() {
    Finalize();
}

bool SdlDevice::Initialize() {
    Finalize();
    error_.clear();
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else if (window_) {
        // No vertical sync: the frame timer paces the game.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, Width(), Height());
    if (!canvas_.Attach(renderer_)) {
        error_ = std::string("cannot create a texture: ") + SDL_GetError();
        Finalize();
        return false;
    }
    bool success = true;
    if (OnInitialize) OnInitialize(success);
    return success;
}

void SdlDevice::Render(Color clearColor, bool clear) {
    if (!renderer_) return;
    canvas_.BeginFrame(clearColor, clear);
    if (OnRender) OnRender();
    canvas_.EndFrame();
}

void SdlDevice::Flip() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlDevice::Finalize() {
    canvas_.Detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlDevice::SetWindowed(bool windowed) {
    if (!window_) {
        windowed_ = windowed;
        return;
    }
    // Full screen keeps the 800 x 600 picture, scaled and letterboxed by the logical size.
    if (SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        windowed_ = windowed;
}

}  // namespace rz
