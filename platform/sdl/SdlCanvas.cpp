#include "platform/sdl/SdlCanvas.h"

#include <algorithm>
#include <string>

namespace rz {
namespace {

SDL_Color ToSdl(Color c) {
    return SDL_Color{static_cast<Uint8>(ColorRed(c)), static_cast<Uint8>(ColorGreen(c)),
                     static_cast<Uint8>(ColorBlue(c)), static_cast<Uint8>(ColorAlpha(c))};
}

SDL_ScaleMode ScaleMode(bool antialias) {
    return antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

}  // namespace

SdlCanvas::~SdlCanvas() {
    Detach();
}

bool SdlCanvas::Attach(SDL_Renderer* renderer) {
    Detach();
    renderer_ = renderer;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) return false;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    SDL_UpdateTexture(white_, nullptr, white, 4);
    applied_ = IntRect{-1, -1, -1, -1};
    return true;
}

void SdlCanvas::Detach() {
    queue_.clear();
    for (Texture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    renderer_ = nullptr;
    inScene_ = false;
}

int SdlCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, std::string& error) {
    if (!renderer_) {
        error = "no graphics device";
        return -1;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 &&
        ((info.max_texture_width > 0 && width > info.max_texture_width) ||
         (info.max_texture_height > 0 && height > info.max_texture_height))) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " is larger than the graphics device allows";
        return -1;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) {
        error = std::string("cannot make a texture: ") + SDL_GetError();
        return -1;
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureScaleMode(t, ScaleMode(antialias_));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_.push_back({t, width, height});
    return static_cast<int>(textures_.size()) - 1;
}

bool SdlCanvas::TextureSize(int texture, int& width, int& height) const {
    if (texture < 0 || texture >= TextureCount()) return false;
    width = textures_[static_cast<std::size_t>(texture)].width;
    height = textures_[static_cast<std::size_t>(texture)].height;
    return true;
}

void SdlCanvas::SetAntialias(bool on) {
    antialias_ = on;
    for (Texture& t : textures_) SDL_SetTextureScaleMode(t.texture, ScaleMode(on));
}

void SdlCanvas::BeginFrame(Color clearColor, bool clear) {
    if (!renderer_) return;
    if (clear) {
        // The back buffer has no alpha of its own: a cleared frame is opaque.
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(ColorRed(clearColor)),
                               static_cast<Uint8>(ColorGreen(clearColor)),
                               static_cast<Uint8>(ColorBlue(clearColor)), 255);
        SDL_RenderClear(renderer_);
    }
    applied_ = IntRect{-1, -1, -1, -1};
    for (const Op& op : queue_) Execute(op);
    queue_.clear();
    inScene_ = true;
}

void SdlCanvas::EndFrame() {
    inScene_ = false;
}

void SdlCanvas::TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                       bool mirror, bool flip, std::uint32_t effect) {
    if (image.texture < 0 || image.texture >= TextureCount() || image.patternCount <= 0) return;
    const Texture& t = textures_[static_cast<std::size_t>(image.texture)];
    pattern = std::clamp(pattern, 0, image.patternCount - 1);
    const int columns = std::max(1, image.columns);
    const int x0 =
        (pattern % columns) * image.cellWidth + (image.cellWidth - image.visibleWidth) / 2;
    const int y0 =
        (pattern / columns) * image.cellHeight + (image.cellHeight - image.visibleHeight) / 2;
    float u0 = float(x0) / float(t.width), u1 = float(x0 + image.visibleWidth) / float(t.width);
    float v0 = float(y0) / float(t.height), v1 = float(y0 + image.visibleHeight) / float(t.height);
    if (mirror) std::swap(u0, u1);
    if (flip) std::swap(v0, v1);
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    Quad4(t.texture, dst, colors, u, v, effect, false);
}

void SdlCanvas::TexMapRegion(int texture, const IntRect& source, const Quad& dst,
                             const ColorQuad& colors, std::uint32_t effect) {
    if (texture < 0 || texture >= TextureCount()) return;
    const Texture& t = textures_[static_cast<std::size_t>(texture)];
    const float u0 = float(source.Left) / float(t.width), u1 = float(source.Right) / float(t.width);
    const float v0 = float(source.Top) / float(t.height);
    const float v1 = float(source.Bottom) / float(t.height);
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    Quad4(t.texture, dst, colors, u, v, effect, false);
}

void SdlCanvas::FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    // Through the white texture: the software renderer would turn an untextured quad of one
    // colour into a blended rectangle fill, whatever the effect.
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    Quad4(white_, dst, colors, u, v, effect, false);
}

void SdlCanvas::WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    const float zero[4] = {0, 0, 0, 0};
    Quad4(nullptr, dst, colors, zero, zero, effect, true);
}

void SdlCanvas::Quad4(SDL_Texture* texture, const Quad& dst, const ColorQuad& colors,
                      const float u[4], const float v[4], std::uint32_t effect, bool lines) {
    if (!renderer_) return;
    Op op;
    op.lines = lines;
    op.texture = texture;
    op.clip = clip_;
    // The opaque copy ignores the picture's alpha and the corners' alpha alike.
    const bool copy = effect == fxCopy;
    op.blend = copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    for (int i = 0; i < 4; ++i) {
        op.v[i].position = SDL_FPoint{dst.p[i].x, dst.p[i].y};
        op.v[i].color = ToSdl(colors.c[i]);
        if (copy) op.v[i].color.a = 255;
        op.v[i].tex_coord = SDL_FPoint{u[i], v[i]};
    }
    if (inScene_)
        Execute(op);
    else
        queue_.push_back(op);
}

void SdlCanvas::ApplyClip(const IntRect& clip) {
    if (clip.Left == applied_.Left && clip.Top == applied_.Top && clip.Right == applied_.Right &&
        clip.Bottom == applied_.Bottom)
        return;
    SDL_Rect r{clip.Left, clip.Top, std::max(0, clip.Right - clip.Left),
               std::max(0, clip.Bottom - clip.Top)};
    SDL_RenderSetClipRect(renderer_, &r);
    applied_ = clip;
}

void SdlCanvas::Execute(const Op& op) {
    ApplyClip(op.clip);
    if (op.lines) {
        SDL_SetRenderDrawBlendMode(renderer_, op.blend);
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& a = op.v[i];
            const SDL_Vertex& b = op.v[(i + 1) % 4];
            SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
            SDL_RenderDrawLineF(renderer_, a.position.x, a.position.y, b.position.x, b.position.y);
        }
        return;
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(op.texture, op.blend);
    SDL_RenderGeometry(renderer_, op.texture, op.v, 4, kIndices, 6);
}

}  // namespace rz
