#include "platform/sdl/SdlDevice.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace rz {
namespace {

// A graphics card shows itself as a device node; without one OpenGL can only run on the
// processor, and making its context alone costs a tenth of a second.
bool MayHaveGraphicsCard() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The renderer string of the current OpenGL context, empty when there is none.
std::string GlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* text = getString(0x1F01);  // GL_RENDERER
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

SdlDevice::SdlDevice(SDL_Window* window, std::string noWindow)
    : window_(window), noWindow_(std::move(noWindow)) {}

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
        renderer_ = WindowRenderer();
    } else if (!noWindow_.empty()) {
        error_ = noWindow_;
        return false;
    }
    if (!renderer_) {
        error_ = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, Width(), Height());
    // Textures in the target's own format on the software renderer, so that no blit
    // converts; the accelerated renderer's favourite otherwise.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    std::uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        SDL_Surface* target = surface_ ? surface_ : SDL_GetWindowSurface(window_);
        if (target) format = SdlCanvas::TextureFormatFor(target->format->format);
    } else if (info.num_texture_formats > 0 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]) &&
               SDL_BYTESPERPIXEL(info.texture_formats[0]) == 4) {
        format = info.texture_formats[0];
    }
    if (!canvas_.Attach(renderer_, format)) {
        error_ = std::string("cannot create a texture: ") + SDL_GetError();
        Finalize();
        return false;
    }
    if (info.flags & SDL_RENDERER_SOFTWARE)
        canvas_.SetTarget(surface_, surface_ ? nullptr : window_);
    bool success = true;
    if (OnInitialize) OnInitialize(success);
    return success;
}

SDL_Renderer* SdlDevice::SoftwareRenderer() {
    // Straight into the window's own pixels, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) return renderer;
    // A video driver without a frame buffer of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* SdlDevice::WindowRenderer() {
    // No vertical sync: the frame timer paces the game.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool first = !chosen_;
    std::string why;
    SDL_Renderer* renderer = nullptr;
    if (named) {
        renderer = SDL_CreateRenderer(window_, -1, 0);
        hardware_ = true;
        why = std::string("as SDL_RENDER_DRIVER asks");
    } else if (chosen_ && hardware_) {
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    } else if (!chosen_) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "dummy" || driver == "offscreen") {
            why = "no screen";
        } else if (!MayHaveGraphicsCard()) {
            why = "no graphics card";
        } else if ((renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED))) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            const std::string name = info.name ? info.name : "";
            const std::string gl = name.rfind("opengl", 0) == 0 ? GlRenderer() : "";
            if (IsSoftwareRasteriser(gl)) {
                why = "OpenGL runs on the processor: " + gl;
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            } else {
                hardware_ = true;
                why = gl;
            }
        } else {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    chosen_ = true;
    if (!renderer && !named) {
        hardware_ = false;
        renderer = SoftwareRenderer();
    }
    if (renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        path_ = info.flags & SDL_RENDERER_SOFTWARE
                    ? std::string("software renderer")
                    : std::string(info.name ? info.name : "?") + " renderer";
        if (first)
            std::fprintf(stderr, "Рубежан: drawing with the %s%s%s\n", path_.c_str(),
                         why.empty() ? "" : " (", why.empty() ? "" : (why + ")").c_str());
    }
    return renderer;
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
