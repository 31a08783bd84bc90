#include "platform/sdl/TriangleRaster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/sdl/RowKernels.h"

namespace rz {
namespace {

// Twice the signed area of the triangle a, b, (px, py), all in half pixels.
std::int64_t Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                   std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

std::int64_t Area(const Corner k[3]) {
    return Cross(2 * k[0].x, 2 * k[0].y, 2 * k[1].x, 2 * k[1].y, 2 * k[2].x, 2 * k[2].y);
}

// Whether every texel the corners name lies in the texture.
bool InTexture(const SDL_Surface* from, const Corner k[3]) {
    for (int i = 0; i < 3; ++i)
        if (k[i].u < 0 || k[i].v < 0 || k[i].u >= from->w || k[i].v >= from->h) return false;
    return true;
}

// The pixels of the triangle's bounding box within bounds: [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

Box Bounds(const Corner k[3], const SDL_Rect& bounds) {
    return Box{std::max(std::min({k[0].x, k[1].x, k[2].x}), bounds.x),
               std::max(std::min({k[0].y, k[1].y, k[2].y}), bounds.y),
               std::min(std::max({k[0].x, k[1].x, k[2].x}), bounds.x + bounds.w),
               std::min(std::max({k[0].y, k[1].y, k[2].y}), bounds.y + bounds.h)};
}

// Division by one denominator (above 0) through its reciprocal as a double, then corrected:
// exact while the dividend stays below 2^53.
class Divider {
  public:
    explicit Divider(std::int64_t den) : den_(den), inverse_(1.0 / double(den)) {}
    std::int64_t Den() const { return den_; }
    std::int64_t Floor(std::int64_t v) const {
        std::int64_t f = static_cast<std::int64_t>(double(v) * inverse_);
        while (v - f * den_ < 0) --f;
        while (v - f * den_ >= den_) ++f;
        return f;
    }
    std::int64_t Ceil(std::int64_t v) const { return Floor(v + den_ - 1); }

  private:
    std::int64_t den_;
    double inverse_;
};

// A value across the triangle as SDL interpolates it: the corners' values weighted by the
// edge functions, over the area, truncated (inside the triangle no weight is negative, so
// that is the floor). Kept in 32.32 fixed point, each of the start and the steps rounded up:
// after s steps it lies above the exact value by less than s / 2^32, and the exact value is
// a whole number plus a multiple of 1 / area, so while s times the area stays within 2^32 the
// whole part is SDL's.
struct Fixed {
    std::int64_t at, along, down;

    static std::int64_t Of(std::int64_t v, const Divider& area) {
        const std::int64_t whole = area.Floor(v);
        return whole * (std::int64_t(1) << 32) + area.Ceil((v - whole * area.Den()) << 32);
    }
    Fixed() = default;
    Fixed(std::int64_t v, std::int64_t a, std::int64_t d, const Divider& area)
        : at(Of(v, area)), along(Of(a, area)), down(Of(d, area)) {}
    static int Whole(std::int64_t f) { return static_cast<int>(f >> 32); }
};

// SDL's rule for the edge from a to b: a pixel centre exactly on it is inside when it is a
// top or a left edge of the triangle turning the given way.
bool TopLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The texels of a run, one after the other. Copied into the loops below so that its counters
// stay in registers.
struct TexelWalk {
    const std::uint8_t* texture;
    std::size_t pitch;
    std::int64_t u, v, du, dv;

    Uint32 Next() {
        const Uint32 t = reinterpret_cast<const Uint32*>(texture + std::size_t(Fixed::Whole(v)) *
                                                                       pitch)[Fixed::Whole(u)];
        u += du;
        v += dv;
        return t;
    }
};

// Blends a run of n texels onto the target at d.
void BlendRun(const TintedBlend& blender, Uint32* d, int n, const TexelWalk& start) {
    TexelWalk texels = start;
#if defined(__SSE2__)
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const int a = static_cast<int>(texels.Next()), b = static_cast<int>(texels.Next());
        const int c = static_cast<int>(texels.Next()), e = static_cast<int>(texels.Next());
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(at, blender.Four(_mm_setr_epi32(a, b, c, e), _mm_loadu_si128(at)));
    }
    if (i < n) {
        const int m = n - i;
        int t[3] = {0, 0, 0};
        for (int j = 0; j < m; ++j) t[j] = static_cast<int>(texels.Next());
        StoreFew(d + i, blender.Four(_mm_setr_epi32(t[0], t[1], t[2], 0), LoadFew(d + i, m)), m);
    }
#else
    Uint32 run[256];
    while (n > 0) {
        const int m = std::min(n, int(std::size(run)));
        for (int i = 0; i < m; ++i) run[i] = texels.Next();
        blender.Row(run, d, m);
        d += m;
        n -= m;
    }
#endif
}

// The edge functions of a triangle as SDL sets them up, in 64 bits: weight i belongs to the
// edge facing corner i, taken at the centre of the pixel (x, y), above 0 inside; a pixel is
// drawn when each reaches its threshold, 0 on a top-left edge, else 1. Across a row weight i
// changes by along[i] a pixel.
struct Edges {
    std::int64_t area = 0, sign = 1;
    std::int64_t along[3] = {}, threshold[3] = {};
    const Corner* k = nullptr;

    explicit Edges(const Corner corners[3]) : k(corners) {
        area = Area(k);
        const bool clockwise = area > 0;
        sign = clockwise ? 1 : -1;
        area *= sign;
        for (int i = 0; i < 3; ++i) {
            const Corner& a = k[(i + 1) % 3];
            const Corner& b = k[(i + 2) % 3];
            along[i] = sign * 4 * (std::int64_t(a.y) - b.y);
            threshold[i] = TopLeft(a, b, clockwise) ? 0 : 1;
        }
    }
    std::int64_t Weight(int i, int x, int y) const {
        const Corner& a = k[(i + 1) % 3];
        const Corner& b = k[(i + 2) % 3];
        return sign * Cross(2 * std::int64_t(a.x), 2 * std::int64_t(a.y), 2 * std::int64_t(b.x),
                            2 * std::int64_t(b.y), 2 * std::int64_t(x) + 1,
                            2 * std::int64_t(y) + 1);
    }
};

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

__extension__ typedef __int128 Wide;

// A value across a row as SDL interpolates it, exactly: whole + rest / area, stepped a pixel
// at a time. The weighted sum at the row's first pixel may pass 64 bits.
class ExactStep {
  public:
    ExactStep(const Edges& e, const std::int64_t weight[3], const std::int64_t value[3])
        : area_(e.area) {
        Wide sum = 0;
        std::int64_t step = 0;
        for (int i = 0; i < 3; ++i) {
            sum += Wide(weight[i]) * value[i];
            step += e.along[i] * value[i];
        }
        // Inside the triangle no weight is negative, so the sum is not either.
        whole_ = static_cast<std::int64_t>(sum / area_);
        rest_ = static_cast<std::int64_t>(sum % area_);
        stepWhole_ = FloorDiv(step, area_);
        stepRest_ = step - stepWhole_ * area_;
    }
    int Whole() const { return static_cast<int>(whole_); }
    void Next() {
        whole_ += stepWhole_;
        rest_ += stepRest_;
        if (rest_ >= area_) {
            rest_ -= area_;
            ++whole_;
        }
    }

  private:
    std::int64_t area_, whole_, rest_, stepWhole_, stepRest_;
};

}  // namespace

void PullInTexels(Corner k[3]) {
    for (int axis = 0; axis < 2; ++axis) {
        const auto at = [axis](Corner& c) -> int& { return axis == 0 ? c.u : c.v; };
        const int lo = std::min({at(k[0]), at(k[1]), at(k[2])});
        const int hi = std::max({at(k[0]), at(k[1]), at(k[2])});
        if (hi > lo)
            for (int i = 0; i < 3; ++i)
                if (at(k[i]) == hi) --at(k[i]);
    }
}

void QuadTriangles(const SDL_Vertex v[4], int texW, int texH, float scaleX, float scaleY,
                   float offsetX, float offsetY, Corner triangles[2][3]) {
    Corner corners[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& p = v[i];
        Corner& c = corners[i];
        c.x = static_cast<int>(p.position.x * scaleX) + static_cast<int>(offsetX);
        c.y = static_cast<int>(p.position.y * scaleY) + static_cast<int>(offsetY);
        c.u = static_cast<int>(p.tex_coord.x * float(texW));
        c.v = static_cast<int>(p.tex_coord.y * float(texH));
        c.c = p.color;
    }
    const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 3; ++i) triangles[t][i] = corners[order[t][i]];
        PullInTexels(triangles[t]);
    }
}

bool SdlSteps(const Corner k[3]) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(k[i].x) >= int(kTriangleReach) || std::abs(k[i].y) >= int(kTriangleReach))
            return false;
    const std::int64_t area = std::abs(Area(k));
    return area * std::max(k[2].u, k[2].v) <= std::numeric_limits<int>::max();
}

bool Rasterisable(const SDL_Surface* from, const Corner k[3], const SDL_Rect& bounds) {
    if (!InTexture(from, k)) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(k[i].x) >= int(kTriangleReach) || std::abs(k[i].y) >= int(kTriangleReach))
            return false;
    const std::int64_t area = std::abs(Area(k));
    const Box box = Bounds(k, bounds);
    const std::int64_t steps = 1 + std::max(0, box.x1 - box.x0) + std::max(0, box.y1 - box.y0);
    return steps * area <= (std::int64_t(1) << 32);
}

void BlitTriangle(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& bounds,
                  const Corner k[3], bool blend, const int byteChannel[3]) {
    std::int64_t area = Area(k);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    const Box box = Bounds(k, bounds);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    const int width = box.x1 - box.x0;

    // Weight i belongs to the edge facing corner i, taken at the centre of the box's first
    // pixel (centres lie on odd half pixels). A pixel is inside when each weight reaches its
    // threshold: 0 on a top-left edge, else 1. Within the reach drawn here they fit an int.
    const int ends[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    std::int64_t weight[3], along[3], down[3];
    int rowWeight[3], alongWeight[3], downWeight[3];
    for (int i = 0; i < 3; ++i) {
        const Corner& a = k[ends[i][0]];
        const Corner& b = k[ends[i][1]];
        along[i] = sign * 4 * (std::int64_t(a.y) - b.y);
        down[i] = sign * 4 * (std::int64_t(b.x) - a.x);
        weight[i] = sign * Cross(2 * a.x, 2 * a.y, 2 * b.x, 2 * b.y, 2 * box.x0 + 1,
                                 2 * std::int64_t(box.y0) + 1);
        rowWeight[i] = int(weight[i] - (TopLeft(a, b, clockwise) ? 0 : 1));
        alongWeight[i] = int(along[i]);
        downWeight[i] = int(down[i]);
    }
    const Divider byArea(area);
    const auto fixed = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
        return Fixed(weight[0] * a + weight[1] * b + weight[2] * c,
                     along[0] * a + along[1] * b + along[2] * c,
                     down[0] * a + down[1] * b + down[2] * c, byArea);
    };
    const auto channel = [](const SDL_Color& c, int n) -> std::int64_t {
        return n == 0 ? c.r : n == 1 ? c.g : n == 2 ? c.b : c.a;
    };
    Fixed u = fixed(k[0].u, k[1].u, k[2].u), v = fixed(k[0].v, k[1].v, k[2].v);
    const bool uniform = std::memcmp(&k[1].c, &k[0].c, sizeof k[0].c) == 0 &&
                         std::memcmp(&k[2].c, &k[0].c, sizeof k[0].c) == 0;
    // A colour that changes only down the rows (a gradient from top to bottom across an
    // upright quad) is one tint along each row.
    Fixed colour[4];
    bool level = true;
    if (!uniform)
        for (int ch = 0; ch < 4; ++ch) {
            colour[ch] = fixed(channel(k[0].c, ch), channel(k[1].c, ch), channel(k[2].c, ch));
            level = level && colour[ch].along == 0;
        }
    Uint32 tint[4] = {0, 0, 0, k[0].c.a};
    for (int b = 0; b < 3; ++b) tint[b] = Uint32(channel(k[0].c, byteChannel[b]));
    const bool targetAlpha = to->format->Amask != 0;
    const TintedBlend blender(tint, targetAlpha);
    const auto* texture = static_cast<const std::uint8_t*>(from->pixels);
    const std::size_t pitch = std::size_t(from->pitch);
    // Along a row a weight that rises reaches its threshold at one column, and one that falls
    // leaves it at one: the row's run lies between the last of the first and the first of the
    // second.
    const Divider perColumn[3] = {Divider(std::max<std::int64_t>(1, std::abs(along[0]))),
                                  Divider(std::max<std::int64_t>(1, std::abs(along[1]))),
                                  Divider(std::max<std::int64_t>(1, std::abs(along[2])))};

    Uint32 texels[256];
    for (int y = box.y0; y < box.y1; ++y) {
        std::int64_t lo = 0, end = width;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t w = rowWeight[i];
            if (alongWeight[i] > 0) {
                if (w < 0) lo = std::max(lo, perColumn[i].Ceil(-w));
            } else if (w < 0) {
                end = 0;
            } else if (alongWeight[i] < 0) {
                end = std::min(end, perColumn[i].Floor(w) + 1);
            }
        }
        int left = int(end - lo);
        if (left > 0) {
            TexelWalk walk{texture, pitch,  u.at + lo * u.along, v.at + lo * v.along,
                           u.along, v.along};
            Uint32* d = PixelAt(to, box.x0 + lo, y);
            Uint32 t[4];
            std::int64_t c[4];
            const auto tintAt = [&] {
                t[3] = Uint32(Fixed::Whole(c[3]));
                for (int b = 0; b < 3; ++b) t[b] = Uint32(Fixed::Whole(c[byteChannel[b]]));
            };
            if (uniform) {
                std::copy(std::begin(tint), std::end(tint), t);
            } else {
                for (int ch = 0; ch < 4; ++ch) c[ch] = colour[ch].at + lo * colour[ch].along;
                tintAt();
            }
            if (blend && uniform) {
                BlendRun(blender, d, left, walk);
            } else if (blend && level) {
                BlendRun(TintedBlend(t, targetAlpha), d, left, walk);
            } else if (level) {
                while (left > 0) {
                    const int n = std::min(left, int(std::size(texels)));
                    for (int i = 0; i < n; ++i) texels[i] = walk.Next();
                    CopyTexels(texels, d, n, t, targetAlpha);
                    d += n;
                    left -= n;
                }
            } else {
                for (int i = 0; i < left; ++i) {
                    const Uint32 s = walk.Next();
                    d[i] = blend ? BlendTintedPixel(s, d[i], t, targetAlpha)
                                 : CopyTintedPixel(s, t, targetAlpha);
                    for (int ch = 0; ch < 4; ++ch) c[ch] += colour[ch].along;
                    tintAt();
                }
            }
        }
        for (int i = 0; i < 3; ++i) rowWeight[i] += downWeight[i];
        u.at += u.down;
        v.at += v.down;
        if (!uniform)
            for (Fixed& f : colour) f.at += f.down;
    }
}

bool MayBeRectangle(const SDL_Vertex v[4]) {
    const SDL_FPoint& a = v[0].position;
    const SDL_FPoint& b = v[2].position;
    const SDL_FPoint& c = v[3].position;
    const auto same = [](const SDL_FPoint& p, const SDL_FPoint& q) {
        return p.x == q.x && p.y == q.y;
    };
    if (same(a, b) || same(a, c) || same(b, c)) return true;
    const auto distinct = [](float p, float q, float r) {
        return 1 + (q != p) + (r != p && r != q);
    };
    return distinct(a.x, b.x, c.x) <= 2 && distinct(a.y, b.y, c.y) <= 2 &&
           std::memcmp(&v[0].color, &v[2].color, sizeof v[0].color) == 0 &&
           std::memcmp(&v[0].color, &v[3].color, sizeof v[0].color) == 0;
}

void BlitTriangleWide(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& bounds,
                      const Corner k[3], bool blend, const int byteChannel[3]) {
    if (!InTexture(from, k)) return;
    const Edges edges(k);
    if (edges.area == 0) return;
    const Box box = Bounds(k, bounds);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    const int width = box.x1 - box.x0;
    const auto channel = [](const SDL_Color& c, int n) -> std::int64_t {
        return n == 0 ? c.r : n == 1 ? c.g : n == 2 ? c.b : c.a;
    };
    const bool uniform = std::memcmp(&k[1].c, &k[0].c, sizeof k[0].c) == 0 &&
                         std::memcmp(&k[2].c, &k[0].c, sizeof k[0].c) == 0;
    Uint32 tint[4] = {0, 0, 0, k[0].c.a};
    for (int b = 0; b < 3; ++b) tint[b] = Uint32(channel(k[0].c, byteChannel[b]));
    const bool targetAlpha = to->format->Amask != 0;
    const TintedBlend blender(tint, targetAlpha);
    const std::int64_t us[3] = {k[0].u, k[1].u, k[2].u}, vs[3] = {k[0].v, k[1].v, k[2].v};
    std::int64_t colours[4][3];
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 3; ++i) colours[ch][i] = channel(k[i].c, ch);

    Uint32 texels[256];
    for (int y = box.y0; y < box.y1; ++y) {
        // The row's run: from the last column where a rising weight reaches its threshold to
        // the first where a falling one leaves it.
        std::int64_t weight[3];
        std::int64_t lo = 0, end = width;
        for (int i = 0; i < 3; ++i) {
            weight[i] = edges.Weight(i, box.x0, y);
            const std::int64_t w = weight[i] - edges.threshold[i], along = edges.along[i];
            if (along > 0) {
                if (w < 0) lo = std::max(lo, FloorDiv(-w + along - 1, along));
            } else if (along < 0) {
                end = std::min(end, FloorDiv(w, -along) + 1);
            } else if (w < 0) {
                end = 0;
            }
        }
        if (end <= lo) continue;
        for (int i = 0; i < 3; ++i) weight[i] += lo * edges.along[i];
        ExactStep u(edges, weight, us), v(edges, weight, vs);
        const auto texel = [&] {
            const Uint32 t = *PixelAt(from, u.Whole(), v.Whole());
            u.Next();
            v.Next();
            return t;
        };
        Uint32* d = PixelAt(to, box.x0 + int(lo), y);
        int left = int(end - lo);
        if (uniform) {
            while (left > 0) {
                const int n = std::min(left, int(std::size(texels)));
                for (int i = 0; i < n; ++i) texels[i] = texel();
                if (blend)
                    blender.Row(texels, d, n);
                else
                    CopyTexels(texels, d, n, tint, targetAlpha);
                d += n;
                left -= n;
            }
            continue;
        }
        ExactStep c[4] = {{edges, weight, colours[0]},
                          {edges, weight, colours[1]},
                          {edges, weight, colours[2]},
                          {edges, weight, colours[3]}};
        for (int i = 0; i < left; ++i) {
            Uint32 t[4];
            t[3] = Uint32(c[3].Whole());
            for (int b = 0; b < 3; ++b) t[b] = Uint32(c[byteChannel[b]].Whole());
            const Uint32 s = texel();
            d[i] = blend ? BlendTintedPixel(s, d[i], t, targetAlpha)
                         : CopyTintedPixel(s, t, targetAlpha);
            for (ExactStep& e : c) e.Next();
        }
    }
}

}  // namespace rz
