#pragma once
// The canvas on an SDL renderer: textured quads with a colour per corner through
// SDL_RenderGeometry. Drawing issued outside a scene (before the device's Render) is queued
// and replayed at the start of the next frame, under everything the render event draws.
//
// On the software renderer every texture is in the target's own pixel format, so no blit
// converts pixels; a pattern drawn at another size is scaled once, the way SDL would scale
// it, and kept (within a memory bound), or, larger than the target and over its edges, scaled
// only where it shows; a fully opaque picture drawn with blending untinted
// is copied instead, and any other blended pattern goes straight into the target's pixels,
// several at a time; a turned quad, or one shaded from corner to corner, that SDL draws as two
// triangles is rasterised here into the target by SDL's own rules: each of these leaves the
// very pixels SDL's own way gives. A quad whose triangles SDL's own int arithmetic cannot step
// is drawn here in wide arithmetic, or where the canvas leaves quads to SDL, not at all; a
// quad with a source of no width or no height draws nothing.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <string>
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
    // frees every texture. Textures are made in textureFormat, a 32-bit format with alpha.
    bool Attach(SDL_Renderer* renderer, std::uint32_t textureFormat = SDL_PIXELFORMAT_RGBA32);
    void Detach();
    SDL_Renderer* Renderer() const { return renderer_; }
    std::uint32_t TextureFormat() const { return format_; }
    // The 32-bit format with alpha whose colours lie where the target's do.
    static std::uint32_t TextureFormatFor(std::uint32_t targetFormat);
    // Turns RGBA pixels (red first in memory) into the format, in place; false for a format
    // it cannot make. Safe on any thread.
    static bool ConvertRgba(std::uint32_t format, std::vector<std::uint8_t>& pixels);

    // A texture from RGBA pixels (red first in memory); its handle, or -1 with error set.
    int CreateTexture(int width, int height, const std::uint8_t* rgba, std::string& error);
    // The same from pixels already in TextureFormat().
    int CreateTextureInFormat(int width, int height, const std::uint8_t* pixels,
                              std::string& error);
    bool TextureSize(int texture, int& width, int& height) const;
    int TextureCount() const { return static_cast<int>(textures_.size()); }

    // The target's pixels for blending straight into them (the software renderer's surface,
    // or the window's when it draws on one); none by default.
    void SetTarget(SDL_Surface* surface, SDL_Window* window);
    // Blending patterns straight into the target's pixels (on by default, with a target),
    // to the same pixels as SDL's blit.
    void SetDirectBlending(bool on) { directBlending_ = on; }
    // Keeping patterns scaled once (on by default; only the software renderer scales).
    void SetPrescaling(bool on);
    std::size_t PrescaledCount() const { return prescaled_.size(); }
    std::size_t PrescaledBytes() const { return prescaledBytes_; }
    // How many times a pattern was scaled for the cache since Attach.
    std::size_t PrescaleRuns() const { return prescaleRuns_; }
    static constexpr std::size_t kPrescaleBudget = 32u << 20;
    // How many turned or shaded quads went straight into the target as two triangles since
    // Attach.
    std::size_t TriangleQuads() const { return triangleQuads_; }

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
        bool opaque = false;            // every pixel's alpha is full
        SDL_Surface* pixels = nullptr;  // the software texture's own pixels, for scaling
    };
    // A pattern scaled to a size: source rectangle and size in the texture, size drawn.
    struct PrescaleKey {
        const Texture* texture;
        int sx, sy, sw, sh, dw, dh;
        bool linear;
        bool operator<(const PrescaleKey& o) const;
    };
    struct Prescaled {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the texture's own, as for Texture
        std::size_t bytes = 0;
        std::list<PrescaleKey>::iterator use;
    };
    struct Op {
        bool lines = false;
        const Texture* source = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Vertex v[4];
        IntRect clip;
    };

    void Quad4(const Texture* texture, const Quad& dst, const ColorQuad& colors, const float u[4],
               const float v[4], std::uint32_t effect, bool lines);
    void Execute(const Op& op);
    void ApplyClip(const IntRect& clip);
    bool MakeTexture(Texture& t, int width, int height, const std::uint8_t* pixels,
                     std::string& error);
    void FreeTexture(Texture& t);
    // The op drawn from a pattern scaled once, or false to let SDL scale it.
    bool ExecutePrescaled(const Op& op);
    SDL_BlendMode Blend(const Op& op) const;
    const Prescaled* PrescaledTexture(const Texture& source, const PrescaleKey& key);
    // The part (within dw x dh) of the pattern scaled for the key, in a texture of its own.
    bool ScaledTexture(const Texture& source, const PrescaleKey& key, const SDL_Rect& part,
                       Prescaled& made);
    // What shows of the pattern scaled for the key to the place at, mirrored or flipped,
    // scaled here alone and copied as SDL copies the whole.
    void DrawScaledPart(const Op& op, const PrescaleKey& key, const SDL_Rect& at, bool mirrored,
                        bool flipped, SDL_BlendMode blend, bool direct, int targetW, int targetH);
    // A scaled pattern drawn as it is at the place, as SDL copies it.
    void CopyScaled(const Prescaled& scaled, const SDL_Rect& at, const SDL_Vertex v[4],
                    SDL_BlendMode blend, bool direct, const IntRect& clip, SDL_Color colour);
    // Blends w x h pixels of the picture from (sx, sy), tinted by the colour, onto the target
    // at (dx, dy), cut by the clip rectangle and the target, exactly as SDL's own blit of a
    // whole pattern does.
    void BlendDirect(const SDL_Surface* from, int sx, int sy, int dx, int dy, int w, int h,
                     const IntRect& clip, SDL_Color color);
    // The same for an opaque untinted copy; false for a pair of layouts it leaves to SDL.
    bool CopyDirect(const SDL_Surface* from, int sx, int sy, int dx, int dy, int w, int h,
                    const IntRect& clip);
    // A quad SDL draws as two triangles, drawn here straight into the target to the pixels
    // SDL's rasteriser gives; false for one it leaves to SDL.
    bool DrawTriangles(const Op& op);
    // Whether SDL's software renderer can step the quad's two triangles in its ints.
    bool SdlStepsQuad(const Op& op) const;
    // An opaque copy over every pixel of the target.
    bool CoversTarget(const Op& op) const;
    void ClearNow();
    void ClearPrescaled();

    SDL_Renderer* renderer_ = nullptr;
    std::uint32_t format_ = SDL_PIXELFORMAT_RGBA32;
    bool software_ = false;
    bool prescaling_ = true;
    bool directBlending_ = true;
    SDL_Surface* targetSurface_ = nullptr;
    SDL_Window* targetWindow_ = nullptr;
    SDL_Surface* target_ = nullptr;  // this frame's
    bool pendingClear_ = false;      // this frame's clear, not yet drawn
    Color clearColor_ = 0;
    std::deque<Texture> textures_;  // handles are indices; ops point into it
    std::map<PrescaleKey, Prescaled> prescaled_;
    std::list<PrescaleKey> prescaleUse_;  // most recently drawn first
    std::size_t prescaledBytes_ = 0;
    std::size_t prescaleRuns_ = 0;
    std::size_t triangleQuads_ = 0;
    Texture white_;
    std::vector<Op> queue_;
    bool inScene_ = false;
    bool antialias_ = false;
    IntRect clip_{0, 0, 800, 600};
    IntRect applied_{-1, -1, -1, -1};
};

}  // namespace rz
