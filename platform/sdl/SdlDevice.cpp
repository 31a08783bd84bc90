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
    // With an error code given, a missing /dev/dri makes an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // Matches nodes such as card0 and renderD128, but not the by-path directory.
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The renderer string of the current OpenGL context, empty when there is none.
std::string GlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time through SDL, so this code needs no link to an OpenGL library.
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
    // An empty string holds none of these words and so does not count as software; WindowRenderer
    // relies on this for drivers other than OpenGL.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

SdlDevice::SdlDevice(SDL_Window* window, std::string noWindow)
    : window_(window), fullScreen_(window), noWindow_(std::move(noWindow)) {}

std::unique_ptr<SdlDevice> SdlDevice::ForSurface(SDL_Surface* target) {
    // The default constructor is private, out of reach of std::make_unique.
    std::unique_ptr<SdlDevice> device(new SdlDevice());
    device->surface_ = target;
    return device;
}

SdlDevice::~SdlDevice() {
    Finalize();
    if (frame_) SDL_FreeSurface(frame_);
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
        SDL_Surface* target = surface_ ? surface_ : frame_ ? frame_ : SDL_GetWindowSurface(window_);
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
    if (frame_)
        canvas_.SetTarget(frame_, nullptr);
    else if (info.flags & SDL_RENDERER_SOFTWARE)
        canvas_.SetTarget(surface_, surface_ ? nullptr : window_);
    bool success = true;
    if (OnInitialize) OnInitialize(success);
    return success;
}

SDL_Renderer* SdlDevice::SoftwareRenderer() {
    // The window's own pixels, not an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) {
        // A video driver without a frame buffer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        shown = SDL_GetWindowSurface(window_);
    }
    if (!shown) return nullptr;
    if (!frame_) {
        // In the window's layout when it has four bytes a pixel, so the window can be drawn
        // into directly; else one the canvas knows, converted at the present.
        const Uint32 format = SDL_BYTESPERPIXEL(shown->format->format) == 4
                                  ? shown->format->format
                                  : Uint32{SDL_PIXELFORMAT_RGB888};
        framePixels_.assign(std::size_t(Width()) * std::size_t(Height()), 0);
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(framePixels_.data(), Width(), Height(), 32,
                                                    Width() * 4, format);
        if (!frame_) return nullptr;
    }
    PointFrame();
    return SDL_CreateSoftwareRenderer(frame_);
}

void SdlDevice::PointFrame() {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    const bool same = shown && shown->w == frame_->w && shown->h == frame_->h &&
                      shown->format->format == frame_->format->format &&
                      shown->pitch == frame_->pitch;
    // The frame's surface is the device's own (its pixels never freed with it); only where
    // its pixels lie changes, between frames.
    void* pixels = same ? shown->pixels : static_cast<void*>(framePixels_.data());
    if (frame_->pixels != pixels) {
        frame_->pixels = pixels;
        scaler_.Forget();
    }
}

SDL_Renderer* SdlDevice::WindowRenderer() {
    // No vertical sync: the frame timer paces the game.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // SDL_GetHint also sees the environment variable of the same name.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const bool first = !chosen_;
    std::string why;
    SDL_Renderer* renderer = nullptr;
    if (named) {
        renderer = SDL_CreateRenderer(window_, -1, 0);
        hardware_ = true;
        why = std::string("as SDL_RENDER_DRIVER asks");
    } else if (chosen_ && hardware_) {
        // Chosen on an earlier call, so nothing is probed; if it fails now, the software renderer
        // below takes over and hardware_ is cleared.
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
            // glGetString needs a current context, which SDL's OpenGL renderer has just made. The
            // prefix covers opengl and opengles2 alike; for other drivers the string stays empty.
            const std::string gl = name.rfind("opengl", 0) == 0 ? GlRenderer() : "";
            if (IsSoftwareRasteriser(gl)) {
                why = "OpenGL runs on the processor: " + gl;
                // A window can have only one renderer, so this one must go before the software one
                // is made.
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
    // A driver asked for by name gets no fallback: its failure reaches Initialize as a null
    // renderer.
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
        // Only the first choice is reported, for example "software renderer (no graphics card)".
        if (first)
            std::fprintf(stderr, "Рубежан: drawing with the %s%s%s\n", path_.c_str(),
                         why.empty() ? "" : " (", why.empty() ? "" : (why + ")").c_str());
    }
    return renderer;
}

void SdlDevice::Render(Color clearColor, bool clear) {
    if (!renderer_) return;
    if (frame_) PointFrame();
    canvas_.BeginFrame(clearColor, clear);
    if (OnRender) OnRender();
    canvas_.EndFrame();
}

void SdlDevice::Flip() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    if (!frame_) return;
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return;
    // Antialiasing filters every texture smoothly wherever it is drawn larger: the frame
    // scaled as a whole is filtered likewise.
    if (shown->pixels != frame_->pixels) scaler_.Present(frame_, shown, canvas_.Antialias());
    SDL_UpdateWindowSurface(window_);
}

void SdlDevice::Finalize() {
    canvas_.Detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    scaler_.Forget();
}

void SdlDevice::SetWindowed(bool windowed) {
    if (!window_) {
        windowed_ = windowed;
        return;
    }
    // Full screen keeps the 800 x 600 picture, scaled and letterboxed by the logical size or
    // by the device's own scaling.
    if (windowed) {
        fullScreen_.Leave(Width(), Height());
        windowed_ = true;
    } else {
        windowed_ = !fullScreen_.Enter();
    }
    scaler_.Forget();
}

}  // namespace rz
