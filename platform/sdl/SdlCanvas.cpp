#include "platform/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "platform/sdl/PatternScale.h"
#include "platform/sdl/RowKernels.h"
#include "platform/sdl/TriangleRaster.h"

namespace rz {
namespace {

SDL_Color ToSdl(Color c) {
    return SDL_Color{static_cast<Uint8>(ColorRed(c)), static_cast<Uint8>(ColorGreen(c)),
                     static_cast<Uint8>(ColorBlue(c)), static_cast<Uint8>(ColorAlpha(c))};
}

SDL_ScaleMode ScaleMode(bool antialias) {
    return antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from corner 0 to corner 2; the corners must
// therefore run around the quad in order.
const int kIndices[6] = {0, 1, 2, 0, 2, 3};

// Beyond this a float no longer tells one pixel from the next: a corner placed farther off
// the screen than that, or at no number at all, is a sprite that ran away, and nothing of it
// is drawn.
constexpr float kFarthest = 16777216.0f;

bool Placeable(const SDL_Vertex v[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(v[i].position.x) <= kFarthest) ||
            !(std::fabs(v[i].position.y) <= kFarthest))
            return false;
    return true;
}

// A quad whose texture coordinates span no width or no height: no texel to draw.
bool EmptySource(const SDL_Vertex v[4]) {
    const auto same = [v](auto coordinate) {
        for (int i = 1; i < 4; ++i)
            if (coordinate(v[i]) != coordinate(v[0])) return false;
        return true;
    };
    return same([](const SDL_Vertex& p) { return p.tex_coord.x; }) ||
           same([](const SDL_Vertex& p) { return p.tex_coord.y; });
}

// An upright rectangle with its corners in order and one colour: what SDL's software renderer
// surely takes for a rectangle and copies.
bool UprightInOneColour(const SDL_Vertex v[4]) {
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
}

// What shows of the rectangle at (x, y) of w x h: cut by the clip rectangle and the target.
SDL_Rect Showing(int x, int y, int w, int h, const IntRect& clip, int targetW, int targetH) {
    const int x0 = std::max({x, clip.Left, 0}), y0 = std::max({y, clip.Top, 0});
    const int x1 = std::min({x + w, clip.Right, targetW});
    const int y1 = std::min({y + h, clip.Bottom, targetH});
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The textures belong to the renderer, so the canvas has to be detached or destroyed while the
// renderer still exists.
SdlCanvas::~SdlCanvas() {
    Detach();
}

// Orders the keys of the kept scaled copies. Each field that affects the scaled pixels takes part,
// the filter included, so a copy made for one size or mode is not found for another. The texture
// is compared by its address.
bool SdlCanvas::PrescaleKey::operator<(const PrescaleKey& o) const {
    return std::tie(texture, sx, sy, sw, sh, dw, dh, linear) <
           std::tie(o.texture, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh, o.linear);
}

// Chooses a 32-bit texture format whose colour bytes sit where the target has them, so that
// drawing needs no reordering. Formats whose colours are not whole bytes, such as 16-bit ones, get
// ARGB8888.
std::uint32_t SdlCanvas::TextureFormatFor(std::uint32_t targetFormat) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(targetFormat, &bpp, &r, &g, &b, &a) || bpp < 24 || bpp > 32)
        return SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 m : {r, g, b})
        if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u)
            return SDL_PIXELFORMAT_ARGB8888;
    // A target without alpha leaves one byte free, and the textures use it for theirs: masks
    // FF0000, FF00 and FF give an alpha mask of FF000000, which is ARGB8888.
    if (a == 0) a = ~(r | g | b);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, a);
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
}

// Turns tightly packed RGBA bytes into the given format, in the same vector. On failure it returns
// false with the pixels as they were, since the general path writes to a second buffer and swaps
// only at the end.
bool SdlCanvas::ConvertRgba(std::uint32_t format, std::vector<std::uint8_t>& pixels) {
    if (format == SDL_PIXELFORMAT_RGBA32) return true;
    if (format == SDL_PIXELFORMAT_BGRA32) {
        // These two layouts differ only in red and blue having changed places, so no second buffer
        // is needed.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
        return true;
    }
    // Any other layout through SDL, one row of the width of the whole buffer.
    const int count = static_cast<int>(pixels.size() / 4);
    std::vector<std::uint8_t> out(pixels.size());
    if (count > 0 && SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGBA32, pixels.data(), count * 4,
                                       format, out.data(), count * 4) != 0)
        return false;
    pixels.swap(out);
    return true;
}

// Takes over a renderer it does not own, dropping whatever belonged to the previous one. The
// format and software_ must be set before MakeTexture, which reads both. A false result means the
// white texture behind FillQuad could not be made.
bool SdlCanvas::Attach(SDL_Renderer* renderer, std::uint32_t textureFormat) {
    Detach();
    renderer_ = renderer;
    format_ = textureFormat;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    const std::uint8_t white[4] = {255, 255, 255, 255};  // white is the same in every format
    std::string error;
    // A value that differs from ordinary clips, so that the first ApplyClip really sets the
    // rectangle.
    applied_ = IntRect{-1, -1, -1, -1};
    return MakeTexture(white_, 1, 1, white, error);
}

void SdlCanvas::Detach() {
    queue_.clear();
    ClearPrescaled();
    for (Texture& t : textures_) FreeTexture(t);
    textures_.clear();
    FreeTexture(white_);
    renderer_ = nullptr;
    targetSurface_ = target_ = nullptr;
    targetWindow_ = nullptr;
    inScene_ = false;
    prescaleRuns_ = 0;
    triangleQuads_ = 0;
}

void SdlCanvas::FreeTexture(Texture& t) {
    // The surface only wraps the texture's memory, so it goes first and the texture, which owns
    // the pixels, after it.
    if (t.pixels) SDL_FreeSurface(t.pixels);
    if (t.texture) SDL_DestroyTexture(t.texture);
    // Clearing the fields makes a second call do nothing.
    t = Texture{};
}

// Expects width * height * 4 bytes already in format_, without padding between rows. Fills in the
// size, the opaque flag that Blend relies on and, on the software renderer, a surface over the
// texture's pixels for the direct paths.
bool SdlCanvas::MakeTexture(Texture& t, int width, int height, const std::uint8_t* pixels,
                            std::string& error) {
    // On the software renderer a streaming texture lets the canvas read its pixels (for
    // scaling them once) without keeping a copy of its own.
    t.texture = SDL_CreateTexture(
        renderer_, format_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        width, height);
    if (!t.texture) {
        error = std::string("cannot make a texture: ") + SDL_GetError();
        return false;
    }
    t.width = width;
    t.height = height;
    SDL_UpdateTexture(t.texture, nullptr, pixels, width * 4);
    SDL_SetTextureScaleMode(t.texture, ScaleMode(antialias_));
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(format_, &bpp, &r, &g, &b, &a);
    // Opaque means that each pixel has all its alpha bits set; the loop stops at the first that
    // does not. A format without an alpha mask counts as not opaque.
    t.opaque = a != 0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count && t.opaque; ++i) {
        Uint32 word;
        // Copied out because the byte buffer need not be aligned for a 32-bit read.
        std::memcpy(&word, pixels + i * 4, 4);
        t.opaque = (word & a) == a;
    }
    if (software_) {
        void* data = nullptr;
        int pitch = 0;
        // The surface goes on using this address after the unlock, which relies on the software
        // renderer keeping a texture's pixels in one place. If the lock fails, pixels stays null
        // and ExecutePrescaled leaves the texture to SDL.
        if (SDL_LockTexture(t.texture, nullptr, &data, &pitch) == 0) {
            t.pixels = SDL_CreateRGBSurfaceWithFormatFrom(data, width, height, 32, pitch, format_);
            SDL_UnlockTexture(t.texture);
        }
    }
    return true;
}

int SdlCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, std::string& error) {
    // A copy, because ConvertRgba works in place and the caller's picture must stay unchanged.
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    if (!ConvertRgba(format_, pixels)) {
        error = std::string("cannot convert a picture: ") + SDL_GetError();
        return -1;
    }
    return CreateTextureInFormat(width, height, pixels.data(), error);
}

// Returns the handle that the drawing calls take, an index into textures_, or -1 with the reason
// in error. Textures are only appended until Detach clears them all, so a handle stays valid until
// then.
int SdlCanvas::CreateTextureInFormat(int width, int height, const std::uint8_t* pixels,
                                     std::string& error) {
    if (!renderer_) {
        error = "no graphics device";
        return -1;
    }
    SDL_RendererInfo info{};
    // A limit of 0 means the renderer states none.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 &&
        ((info.max_texture_width > 0 && width > info.max_texture_width) ||
         (info.max_texture_height > 0 && height > info.max_texture_height))) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " is larger than the graphics device allows";
        return -1;
    }
    Texture t;
    if (!MakeTexture(t, width, height, pixels, error)) return -1;
    // Queued ops and the keys of scaled copies hold addresses of these elements, so they must not
    // move while either refers to them.
    textures_.push_back(t);
    return static_cast<int>(textures_.size()) - 1;
}

bool SdlCanvas::TextureSize(int texture, int& width, int& height) const {
    // An unknown handle leaves width and height untouched.
    if (texture < 0 || texture >= TextureCount()) return false;
    width = textures_[static_cast<std::size_t>(texture)].width;
    height = textures_[static_cast<std::size_t>(texture)].height;
    return true;
}

void SdlCanvas::SetAntialias(bool on) {
    antialias_ = on;
    // Kept scaled copies need no clearing here: their key records the filter, so those of the
    // other mode are no longer found and age out of the budget.
    for (Texture& t : textures_) SDL_SetTextureScaleMode(t.texture, ScaleMode(on));
    if (white_.texture) SDL_SetTextureScaleMode(white_.texture, ScaleMode(on));
}

// Takes effect at the next BeginFrame, which picks the surface to write to; a window, if given, is
// preferred over the surface.
void SdlCanvas::SetTarget(SDL_Surface* surface, SDL_Window* window) {
    targetSurface_ = surface;
    targetWindow_ = window;
}

void SdlCanvas::SetPrescaling(bool on) {
    prescaling_ = on;
    if (!on) ClearPrescaled();
}

void SdlCanvas::ClearPrescaled() {
    // The map, the order of use and the byte count describe the same copies and must be emptied
    // together.
    for (auto& [key, entry] : prescaled_) {
        SDL_FreeSurface(entry.pixels);
        SDL_DestroyTexture(entry.texture);
    }
    prescaled_.clear();
    prescaleUse_.clear();
    prescaledBytes_ = 0;
}

void SdlCanvas::BeginFrame(Color clearColor, bool clear) {
    if (!renderer_) return;
    // Fetched anew each frame, because SDL replaces a window's surface when the window is resized.
    target_ = targetWindow_ ? SDL_GetWindowSurface(targetWindow_) : targetSurface_;
    clearColor_ = clearColor;
    // Drawing straight into the target, the clear waits for the first op: an opaque copy
    // over the whole frame (a screen's background) leaves nothing of it.
    pendingClear_ = clear;
    if (!(software_ && directBlending_ && target_)) ClearNow();
    // Forgets the last clip, so the first op of the frame sets its own again.
    applied_ = IntRect{-1, -1, -1, -1};
    // Replays what was drawn outside a frame, after the clear has been done or marked as pending,
    // so these ops end up on top of it.
    for (const Op& op : queue_) Execute(op);
    queue_.clear();
    inScene_ = true;
}

void SdlCanvas::ClearNow() {
    if (!pendingClear_) return;
    // Reset before drawing, so that a frame is cleared at most once.
    pendingClear_ = false;
    // The back buffer has no alpha of its own: a cleared frame is opaque.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(ColorRed(clearColor_)),
                           static_cast<Uint8>(ColorGreen(clearColor_)),
                           static_cast<Uint8>(ColorBlue(clearColor_)), 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::EndFrame() {
    // A frame in which nothing was drawn still has its clear pending.
    ClearNow();
    inScene_ = false;
}

// Draws one cell of a picture laid out as a grid, counted row by row from the top left. A bad
// handle or a picture without patterns draws nothing; a pattern number out of range is moved to
// the nearest valid one.
void SdlCanvas::TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                       bool mirror, bool flip, std::uint32_t effect) {
    if (image.texture < 0 || image.texture >= TextureCount() || image.patternCount <= 0) return;
    const Texture& t = textures_[static_cast<std::size_t>(image.texture)];
    pattern = std::clamp(pattern, 0, image.patternCount - 1);
    const int columns = std::max(1, image.columns);
    // The visible part is centred in its cell. Pattern 5 in 4 columns, with cells 32 wide and 20
    // visible, starts at 1 * 32 + (32 - 20) / 2 = 38.
    const int x0 =
        (pattern % columns) * image.cellWidth + (image.cellWidth - image.visibleWidth) / 2;
    const int y0 =
        (pattern / columns) * image.cellHeight + (image.cellHeight - image.visibleHeight) / 2;
    float u0 = float(x0) / float(t.width), u1 = float(x0 + image.visibleWidth) / float(t.width);
    float v0 = float(y0) / float(t.height), v1 = float(y0 + image.visibleHeight) / float(t.height);
    // Mirroring and flipping exchange texture coordinates and leave the target corners alone;
    // ExecutePrescaled recognises such quads by their reversed coordinates.
    if (mirror) std::swap(u0, u1);
    if (flip) std::swap(v0, v1);
    // The corners run top left, top right, bottom right, bottom left, the order that kIndices and
    // the rectangle tests expect.
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    Quad4(&t, dst, colors, u, v, effect, false);
}

void SdlCanvas::TexMapRegion(int texture, const IntRect& source, const Quad& dst,
                             const ColorQuad& colors, std::uint32_t effect) {
    if (texture < 0 || texture >= TextureCount()) return;
    const Texture& t = textures_[static_cast<std::size_t>(texture)];
    // The source is in texture pixels with Right and Bottom exclusive. It is not cut to the
    // texture here; ExecutePrescaled hands a rectangle that reaches outside back to SDL.
    const float u0 = float(source.Left) / float(t.width), u1 = float(source.Right) / float(t.width);
    const float v0 = float(source.Top) / float(t.height);
    const float v1 = float(source.Bottom) / float(t.height);
    const float u[4] = {u0, u1, u1, u0};
    const float v[4] = {v0, v0, v1, v1};
    Quad4(&t, dst, colors, u, v, effect, false);
}

void SdlCanvas::FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    // Through the white texture: the software renderer would turn an untextured quad of one
    // colour into a blended rectangle fill, whatever the effect.
    const float u[4] = {0, 1, 1, 0};
    // Any part of a white pixel is white, so the corner colours alone decide the result.
    const float v[4] = {0, 0, 1, 1};
    Quad4(&white_, dst, colors, u, v, effect, false);
}

void SdlCanvas::WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    const float zero[4] = {0, 0, 0, 0};
    // Outlines carry no texture, so Execute and CoversTarget test for lines before they look at
    // the source.
    Quad4(nullptr, dst, colors, zero, zero, effect, true);
}

// The common end of the drawing calls. The op takes a copy of the current clip, so a queued op
// keeps the clip it was issued under, whatever is set afterwards.
void SdlCanvas::Quad4(const Texture* texture, const Quad& dst, const ColorQuad& colors,
                      const float u[4], const float v[4], std::uint32_t effect, bool lines) {
    if (!renderer_) return;
    Op op;
    op.lines = lines;
    op.source = texture;
    op.clip = clip_;
    // The opaque copy ignores the picture's alpha and the corners' alpha alike.
    const bool copy = effect == fxCopy;
    op.blend = copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    for (int i = 0; i < 4; ++i) {
        op.v[i].position = SDL_FPoint{dst.p[i].x, dst.p[i].y};
        op.v[i].color = ToSdl(colors.c[i]);
        // With full alpha in the corners, a copy in plain white counts as untinted and can take
        // CopyDirect.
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
    // Edges that cross give a size of 0 instead of a negative one.
    SDL_Rect r{clip.Left, clip.Top, std::max(0, clip.Right - clip.Left),
               std::max(0, clip.Bottom - clip.Top)};
    SDL_RenderSetClipRect(renderer_, &r);
    applied_ = clip;
}

void SdlCanvas::Execute(const Op& op) {
    if (!Placeable(op.v) || (!op.lines && EmptySource(op.v))) return;
    if (pendingClear_ && !CoversTarget(op)) ClearNow();
    pendingClear_ = false;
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
    if (ExecutePrescaled(op) || DrawTriangles(op)) return;
    // What SDL's software renderer draws as two triangles it must be able to step.
    if (software_ && !UprightInOneColour(op.v) && !SdlStepsQuad(op)) return;
    SDL_SetTextureBlendMode(op.source->texture, Blend(op));
    SDL_RenderGeometry(renderer_, op.source->texture, op.v, 4, kIndices, 6);
}

SDL_BlendMode SdlCanvas::Blend(const Op& op) const {
    // Blending an opaque picture untinted gives the picture itself: the software renderer
    // copies it a good deal faster.
    if (software_ && op.blend == SDL_BLENDMODE_BLEND && op.source && op.source->opaque) {
        // One corner with a tint or some transparency is enough to need the real blend.
        for (const SDL_Vertex& v : op.v)
            if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255)
                return op.blend;
        return SDL_BLENDMODE_NONE;
    }
    return op.blend;
}

// Tells whether an op replaces each pixel of the target, which lets Execute skip the clear. A
// needless false costs only a clear, while a wrong true would leave the previous frame showing, so
// each test has to pass.
bool SdlCanvas::CoversTarget(const Op& op) const {
    if (op.lines || !op.source || !target_ || Blend(op) != SDL_BLENDMODE_NONE) return false;
    const SDL_Vertex* v = op.v;
    const float w = float(target_->w), h = float(target_->h);
    // The corners must match exactly: for a 640 x 480 target they are (0, 0), (640, 0), (640, 480)
    // and (0, 480).
    if (v[0].position.x != 0 || v[0].position.y != 0 || v[1].position.x != w ||
        v[1].position.y != 0 || v[2].position.x != w || v[2].position.y != h ||
        v[3].position.x != 0 || v[3].position.y != h)
        return false;
    if (v[0].tex_coord.y != v[1].tex_coord.y || v[1].tex_coord.x != v[2].tex_coord.x ||
        v[2].tex_coord.y != v[3].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x)
        return false;
    const float texW = float(op.source->width), texH = float(op.source->height);
    const int sx = static_cast<int>(v[0].tex_coord.x * texW);
    const int sy = static_cast<int>(v[0].tex_coord.y * texH);
    // A source that truncates to no pixels, or one that is mirrored or flipped, does not count as
    // covering.
    if (static_cast<int>(v[2].tex_coord.x * texW - float(sx)) <= 0 ||
        static_cast<int>(v[2].tex_coord.y * texH - float(sy)) <= 0)
        return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0 &&
           viewport.w == target_->w && viewport.h == target_->h && op.clip.Left <= 0 &&
           op.clip.Top <= 0 && op.clip.Right >= target_->w && op.clip.Bottom >= target_->h;
}

bool SdlCanvas::ExecutePrescaled(const Op& op) {
    if (!software_ || (!prescaling_ && !directBlending_) || !op.source || !op.source->pixels)
        return false;
    const SDL_Vertex* v = op.v;
    // Only what SDL draws as a scaled copy: an upright rectangle, corners in order, one
    // colour, the texture neither mirrored nor flipped.
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
        v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x ||
        !(v[2].position.x > v[0].position.x) || !(v[2].position.y > v[0].position.y))
        return false;
    if (v[0].tex_coord.y != v[1].tex_coord.y || v[1].tex_coord.x != v[2].tex_coord.x ||
        v[2].tex_coord.y != v[3].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x ||
        !(v[2].tex_coord.x > v[0].tex_coord.x || v[2].tex_coord.x < v[0].tex_coord.x) ||
        !(v[2].tex_coord.y > v[0].tex_coord.y || v[2].tex_coord.y < v[0].tex_coord.y))
        return false;
    // A texture mirrored or flipped SDL copies turned by nothing, flipping its scaled picture.
    const bool mirrored = v[2].tex_coord.x < v[0].tex_coord.x;
    const bool flipped = v[2].tex_coord.y < v[0].tex_coord.y;
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;

    // The rectangles as SDL takes them from the vertices: the texture's by truncating the
    // texture coordinates times its size, the screen's by truncating position and size.
    const Texture& t = *op.source;
    const float texW = float(t.width), texH = float(t.height);
    int sx = static_cast<int>(v[0].tex_coord.x * texW);
    int sy = static_cast<int>(v[0].tex_coord.y * texH);
    int sw = static_cast<int>(v[2].tex_coord.x * texW - float(sx));
    int sh = static_cast<int>(v[2].tex_coord.y * texH - float(sy));
    if (mirrored) {
        sw = -sw;
        sx -= sw;
    }
    if (flipped) {
        sh = -sh;
        sy -= sh;
    }
    const int dx = static_cast<int>(v[0].position.x);
    const int dy = static_cast<int>(v[0].position.y);
    const int dw = static_cast<int>(v[2].position.x - v[0].position.x);
    const int dh = static_cast<int>(v[2].position.y - v[0].position.y);
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
    if (sx < 0 || sy < 0 || sx + sw > t.width || sy + sh > t.height) return false;
    const SDL_BlendMode blend = Blend(op);
    const SDL_Color c = v[0].color;
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    int bpp = 0;
    Uint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    SDL_PixelFormatEnumToMasks(format_, &bpp, &rMask, &gMask, &bMask, &aMask);
    const bool direct = directBlending_ && target_ && blend == SDL_BLENDMODE_BLEND &&
                        aMask == 0xFF000000u && SDL_BYTESPERPIXEL(target_->format->format) == 4;
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    const bool inTarget = dx >= 0 && dy >= 0 && dx + dw <= targetW && dy + dh <= targetH;
    // One larger than the target that crosses its edges SDL would scale whole, into a surface
    // of its own, and then copy what shows: only what shows is scaled here, as SDL's whole
    // would hold it, so no quad costs more than one covering the target.
    const bool part = prescaling_ && !inTarget && (dw > targetW || dh > targetH);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t.texture, &mode);
    const bool linear = mode != SDL_ScaleModeNearest;
    const PrescaleKey key{&t, sx, sy, sw, sh, dw, dh, linear};
    if (mirrored || flipped) {
        // Copying without blending, SDL tints a turned copy before it scales it smoothly; an
        // untinted blend from its turned copy (always ARGB8888) into another layout rounds
        // its own way: those stay SDL's.
        if (!part || (blend == SDL_BLENDMODE_NONE && !untinted && linear) ||
            (blend == SDL_BLENDMODE_BLEND && untinted && format_ != SDL_PIXELFORMAT_ARGB8888))
            return false;
        DrawScaledPart(op, key, SDL_Rect{dx, dy, dw, dh}, mirrored, flipped, blend, direct, targetW,
                       targetH);
        return true;
    }
    if (sw == dw && sh == dh && directBlending_ && target_ && blend == SDL_BLENDMODE_NONE &&
        untinted && CopyDirect(t.pixels, sx, sy, dx, dy, dw, dh, op.clip))
        return true;
    if (sw == dw && sh == dh) {
        // SDL blits it as it is, cut by the clip rectangle.
        if (!direct) return false;
        BlendDirect(t.pixels, sx, sy, dx, dy, dw, dh, op.clip, c);
        return true;
    }
    if (!prescaling_) return false;
    // SDL scales a rectangle cut by the clip rectangle from the cut part of the pattern: that
    // one is left to SDL. One that crosses the target's edge it scales whole, as here.
    const bool inClip = dx >= op.clip.Left && dy >= op.clip.Top && dx + dw <= op.clip.Right &&
                        dy + dh <= op.clip.Bottom;
    if (inTarget && !inClip) return false;

    if (part) {
        DrawScaledPart(op, key, SDL_Rect{dx, dy, dw, dh}, false, false, blend, direct, targetW,
                       targetH);
        return true;
    }
    // Blending an untinted pattern while scaling it nearest, SDL rounds unlike its plain
    // blend: that one stays SDL's.
    if (!linear && blend == SDL_BLENDMODE_BLEND && untinted) return false;
    const Prescaled* kept = PrescaledTexture(t, key);
    if (!kept) return false;
    CopyScaled(*kept, SDL_Rect{dx, dy, dw, dh}, v, blend, direct, op.clip, c);
    return true;
}

void SdlCanvas::DrawScaledPart(const Op& op, const PrescaleKey& key, const SDL_Rect& at,
                               bool mirrored, bool flipped, SDL_BlendMode blend, bool direct,
                               int targetW, int targetH) {
    const SDL_Rect shows = Showing(at.x, at.y, at.w, at.h, op.clip, targetW, targetH);
    if (shows.w <= 0 || shows.h <= 0) return;
    // Where what shows lies in the scaled picture before it is mirrored or flipped.
    SDL_Rect part{shows.x - at.x, shows.y - at.y, shows.w, shows.h};
    if (mirrored) part.x = at.w - part.x - part.w;
    if (flipped) part.y = at.h - part.y - part.h;
    Prescaled scaled;
    if (!ScaledTexture(*key.texture, key, part, scaled)) return;
    SDL_Surface* p = scaled.pixels;
    for (int y = 0; y < p->h && mirrored; ++y) std::reverse(PixelAt(p, 0, y), PixelAt(p, p->w, y));
    for (int y = 0; y < p->h / 2 && flipped; ++y)
        std::swap_ranges(PixelAt(p, 0, y), PixelAt(p, p->w, y), PixelAt(p, 0, p->h - 1 - y));
    CopyScaled(scaled, shows, op.v, blend, direct, op.clip, op.v[0].color);
    SDL_FreeSurface(scaled.pixels);
    SDL_DestroyTexture(scaled.texture);
}

void SdlCanvas::CopyScaled(const Prescaled& scaled, const SDL_Rect& at, const SDL_Vertex v[4],
                           SDL_BlendMode blend, bool direct, const IntRect& clip,
                           SDL_Color colour) {
    if (direct && scaled.pixels) {
        BlendDirect(scaled.pixels, 0, 0, at.x, at.y, at.w, at.h, clip, colour);
        return;
    }
    SDL_Vertex quad[4];
    std::memcpy(quad, v, sizeof quad);
    const float xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        quad[i].tex_coord = SDL_FPoint{xs[i], ys[i]};
        // SDL takes the place in whole pixels, as here.
        quad[i].position = SDL_FPoint{float(at.x + (xs[i] == 0 ? 0 : at.w)),
                                      float(at.y + (ys[i] == 0 ? 0 : at.h))};
    }
    SDL_SetTextureBlendMode(scaled.texture, blend);
    SDL_RenderGeometry(renderer_, scaled.texture, quad, 4, kIndices, 6);
}

bool SdlCanvas::DrawTriangles(const Op& op) {
    if (!software_ || !directBlending_ || !target_ || !op.source || !op.source->pixels)
        return false;
    const SDL_Vertex* v = op.v;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;
    const SDL_Surface* from = op.source->pixels;
    const SDL_PixelFormat& sf = *from->format;
    const SDL_PixelFormat& tf = *target_->format;
    if (sf.BytesPerPixel != 4 || tf.BytesPerPixel != 4 || sf.Amask != 0xFF000000u ||
        (tf.Amask != 0 && tf.Amask != 0xFF000000u) || sf.Rmask != tf.Rmask ||
        sf.Gmask != tf.Gmask || sf.Bmask != tf.Bmask)
        return false;
    int byteChannel[3];
    for (int b = 0; b < 3; ++b) {
        const Uint32 mask = 0xFFu << (8 * b);
        byteChannel[b] = sf.Rmask == mask ? 0 : sf.Gmask == mask ? 1 : 2;
    }

    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& t = v[i].tex_coord;
        // SDL draws nothing of a quad whose texture coordinates leave the texture.
        if (!(t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1)) return false;
    }
    Corner triangles[2][3];
    QuadTriangles(v, op.source->width, op.source->height, 1, 1, 0, 0, triangles);
    // A quad SDL may take for a rectangle is SDL's as long as SDL can draw it either way.
    if (MayBeRectangle(v) &&
        (UprightInOneColour(v) || (SdlSteps(triangles[0]) && SdlSteps(triangles[1]))))
        return false;
    SDL_Rect bounds;
    bounds.x = std::max(op.clip.Left, 0);
    bounds.y = std::max(op.clip.Top, 0);
    bounds.w = std::min({op.clip.Right, viewport.w, target_->w}) - bounds.x;
    bounds.h = std::min({op.clip.Bottom, viewport.h, target_->h}) - bounds.y;

    const SDL_BlendMode blend = Blend(op);
    // What SDL has queued lies under this.
    SDL_RenderFlush(renderer_);
    for (Corner* k : triangles) {
        // Too large to step in 32.32 or too far off for int edges: taken in wide arithmetic.
        if (Rasterisable(from, k, bounds))
            BlitTriangle(from, target_, bounds, k, blend == SDL_BLENDMODE_BLEND, byteChannel);
        else
            BlitTriangleWide(from, target_, bounds, k, blend == SDL_BLENDMODE_BLEND, byteChannel);
    }
    ++triangleQuads_;
    return true;
}

bool SdlCanvas::SdlStepsQuad(const Op& op) const {
    if (!op.source) return true;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    Corner triangles[2][3];
    QuadTriangles(op.v, op.source->width, op.source->height, scaleX, scaleY,
                  float(viewport.x) * scaleX, float(viewport.y) * scaleY, triangles);
    return SdlSteps(triangles[0]) && SdlSteps(triangles[1]);
}

const SdlCanvas::Prescaled* SdlCanvas::PrescaledTexture(const Texture& source,
                                                        const PrescaleKey& key) {
    auto found = prescaled_.find(key);
    if (found != prescaled_.end()) {
        prescaleUse_.splice(prescaleUse_.begin(), prescaleUse_, found->second.use);
        return &found->second;
    }
    const std::size_t bytes = std::size_t(key.dw) * std::size_t(key.dh) * 4;
    if (bytes > kPrescaleBudget / 4) return nullptr;
    while (prescaledBytes_ + bytes > kPrescaleBudget && !prescaleUse_.empty()) {
        auto last = prescaled_.find(prescaleUse_.back());
        prescaledBytes_ -= last->second.bytes;
        SDL_FreeSurface(last->second.pixels);
        SDL_DestroyTexture(last->second.texture);
        prescaled_.erase(last);
        prescaleUse_.pop_back();
    }
    Prescaled made;
    if (!ScaledTexture(source, key, SDL_Rect{0, 0, key.dw, key.dh}, made)) return nullptr;
    ++prescaleRuns_;
    prescaleUse_.push_front(key);
    made.bytes = bytes;
    made.use = prescaleUse_.begin();
    auto kept = prescaled_.emplace(key, made);
    prescaledBytes_ += bytes;
    return &kept.first->second;
}

bool SdlCanvas::ScaledTexture(const Texture& source, const PrescaleKey& key, const SDL_Rect& part,
                              Prescaled& made) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
    if (!texture) return false;
    void* data = nullptr;
    int pitch = 0;
    SDL_Surface* target = nullptr;
    bool scaled = false;
    if (SDL_LockTexture(texture, nullptr, &data, &pitch) == 0) {
        if ((target =
                 SDL_CreateRGBSurfaceWithFormatFrom(data, part.w, part.h, 32, pitch, format_))) {
            // The very scaler SDL runs when it scales the whole pattern itself, or what it would
            // leave in the part.
            const SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
            const bool whole = part.w == key.dw && part.h == key.dh;
            if (key.linear && whole)
                scaled = SDL_SoftStretchLinear(source.pixels, &from, target, nullptr) == 0;
            else if (key.linear)
                ScaleLinearPart(source.pixels, from, key.dw, key.dh, part, target);
            else
                ScaleNearestPart(source.pixels, from, key.dw, key.dh, part, target);
            scaled = scaled || !(key.linear && whole);
        }
        SDL_UnlockTexture(texture);
    }
    if (!scaled) {
        SDL_FreeSurface(target);
        SDL_DestroyTexture(texture);
        return false;
    }
    made.texture = texture;
    made.pixels = target;
    return true;
}

// Blends w x h source pixels from (sx, sy) onto the target at (dx, dy), without scaling. The
// caller must have checked the layouts and that the source rectangle lies inside the surface.
void SdlCanvas::BlendDirect(const SDL_Surface* from, int sx, int sy, int dx, int dy, int w, int h,
                            const IntRect& clip, SDL_Color color) {
    SDL_Surface* to = target_;
    // The part to draw is the overlap of the rectangle, the clip and the target, since nothing
    // later guards the writes.
    const int x0 = std::max({dx, clip.Left, 0}), y0 = std::max({dy, clip.Top, 0});
    const int x1 = std::min({dx + w, clip.Right, to->w});
    const int y1 = std::min({dy + h, clip.Bottom, to->h});
    if (x1 <= x0 || y1 <= y0) return;
    // What SDL has queued lies under this.
    SDL_RenderFlush(renderer_);
    const int n = x1 - x0;
    const bool untinted = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    // The tint of each byte of a pixel, in the texture's layout.
    Uint32 tint[4] = {255, 255, 255, color.a};
    // For ARGB8888 the lowest byte is blue, so the tint runs blue, green, red, and then alpha in
    // the highest byte.
    for (int k = 0; k < 3; ++k) {
        const Uint32 mask = 0xFFu << (8 * k);
        tint[k] = from->format->Rmask == mask   ? color.r
                  : from->format->Gmask == mask ? color.g
                                                : color.b;
    }
    const bool targetAlpha = to->format->Amask != 0;
    for (int y = y0; y < y1; ++y) {
        // Whatever was cut off on the left or top is skipped in the source too: with dx = -5 and
        // sx = 0 the first visible column reads source column 5.
        const Uint32* s = PixelAt(from, sx + x0 - dx, sy + y - dy);
        Uint32* d = PixelAt(to, x0, y);
        if (untinted)
            BlendRow(s, d, n);
        else
            BlendTintedRow(s, d, n, tint, targetAlpha);
    }
}

bool SdlCanvas::CopyDirect(const SDL_Surface* from, int sx, int sy, int dx, int dy, int w, int h,
                           const IntRect& clip) {
    SDL_Surface* to = target_;
    const SDL_PixelFormat& sf = *from->format;
    const SDL_PixelFormat& tf = *to->format;
    // SDL's copy between these layouts: the same pixels, or without alpha the colour bytes
    // alone.
    const bool same = sf.format == tf.format;
    if (sf.BytesPerPixel != 4 || tf.BytesPerPixel != 4 ||
        (!same &&
         (tf.Amask != 0 || sf.Rmask != tf.Rmask || sf.Gmask != tf.Gmask || sf.Bmask != tf.Bmask)))
        return false;
    const int x0 = std::max({dx, clip.Left, 0}), y0 = std::max({dy, clip.Top, 0});
    const int x1 = std::min({dx + w, clip.Right, to->w});
    const int y1 = std::min({dy + h, clip.Bottom, to->h});
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_RenderFlush(renderer_);
    const int n = x1 - x0;
    const Uint32 colour = tf.Rmask | tf.Gmask | tf.Bmask;
    for (int y = y0; y < y1; ++y) {
        const Uint32* s = PixelAt(from, sx + x0 - dx, sy + y - dy);
        Uint32* d = PixelAt(to, x0, y);
        if (same)
            std::memcpy(d, s, std::size_t(n) * 4);
        else
            CopyColourRow(s, d, n, colour);
    }
    return true;
}

}  // namespace rz
