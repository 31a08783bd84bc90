#pragma once
// The canvas on an SDL renderer: textured quads with a colour per corner through
// SDL_RenderGeometry. Drawing issued outside a scene (before the device's Render) is queued
// and replayed at the start of the next frame, under everything the render event draws.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

namespace rz {

class SdlCanvas : public ICanvas {
  public:
    SdlCanvas() = default;
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Starts drawing on the renderer (makes the white texture fills go through); Detach
    // frees every texture.
    bool Attach(SDL_Renderer* renderer);
    void Detach();
    SDL_Renderer* Renderer() const { return renderer_; }

    // A texture from RGBA pixels (red first in memory); its handle, or -1 with error set.
    int CreateTexture(int width, int height, const std::uint8_t* rgba, std::string& error);
    bool TextureSize(int texture, int& width, int& height) const;
    int TextureCount() const { return static_cast<int>(textures_.size()); }

    // The device's frame: clears, replays the queue, then draws directly until EndScene.
    void BeginFrame(Color clearColor, bool clear);
    void EndFrame();
    std::size_t Queued() const { return queue_.size(); }

    void TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                bool mirror, bool flip, std::uint32_t effect) override;
    void FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) override;
    void WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) override;
    void TexMapRegion(int texture, const IntRect& source, const Quad& dst, const ColorQuad& colors,
                      std::uint32_t effect) override;
    void SetClipRect(const IntRect& r) override { clip_ = r; }
    IntRect ClipRect() const override { return clip_; }
    void SetAntialias(bool on) override;
    bool Antialias() const override { return antialias_; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Op {
        bool lines = false;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Vertex v[4];
        IntRect clip;
    };

    void Quad4(SDL_Texture* texture, const Quad& dst, const ColorQuad& colors, const float u[4],
               const float v[4], std::uint32_t effect, bool lines);
    void Execute(const Op& op);
    void ApplyClip(const IntRect& clip);

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Texture> textures_;
    SDL_Texture* white_ = nullptr;
    std::vector<Op> queue_;
    bool inScene_ = false;
    bool antialias_ = false;
    IntRect clip_{0, 0, 800, 600};
    IntRect applied_{-1, -1, -1, -1};
};

}  // namespace rz
