#include "platform/sdl/SdlCanvas.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>

namespace rz {
namespace {

// The 32-bit pixel at (x, y) of a surface's locked or software pixels.
const Uint32* PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                           std::size_t(y) * std::size_t(surface->pitch)) +
           x;
}
Uint32* PixelAt(SDL_Surface* surface, int x, int y) {
    return const_cast<Uint32*>(PixelAt(static_cast<const SDL_Surface*>(surface), x, y));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{static_cast<Uint8>(ColorRed(c)), static_cast<Uint8>(ColorGreen(c)),
                     static_cast<Uint8>(ColorBlue(c)), static_cast<Uint8>(ColorAlpha(c))};
}

SDL_ScaleMode ScaleMode(bool antialias) {
    return antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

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

// SDL's blend of a pixel with its own alpha A over the target, per byte: the source times A
// plus the target times 255 - A, each shifted down by 8 (the alpha byte takes the source's
// times 255), saturated; A = 0 leaves the target, A = 255 copies the source. Alpha is the
// highest byte.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 m = shift == 24 ? 255 : a;
        const Uint32 v =
            ((((s >> shift) & 255) * m) >> 8) + ((((d >> shift) & 255) * (255 - a)) >> 8);
        out |= std::min<Uint32>(v, 255) << shift;
    }
    return out;
}

#if defined(__x86_64__)
// The same eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) int BlendRowAvx2(const Uint32* s, Uint32* d, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i alphaLanes =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i bytes = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i a32 = _mm256_srli_epi32(src, 24);
        const __m256i none = _mm256_cmpeq_epi32(a32, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(a32, full);
        if (_mm256_movemask_epi8(none) == -1) continue;
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i a2 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        const __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero),
                                                 _mm256_or_si256(aLo, alphaLanes)),
                              8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_xor_si256(aLo, bytes)),
                8));
        const __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero),
                                                 _mm256_or_si256(aHi, alphaLanes)),
                              8),
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_xor_si256(aHi, bytes)),
                8));
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        const __m256i out = _mm256_or_si256(
            _mm256_andnot_si256(_mm256_or_si256(none, opaque), blended),
            _mm256_or_si256(_mm256_and_si256(none, dst), _mm256_and_si256(opaque, src)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    }
    return i;
}

const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

void BlendRow(const Uint32* s, Uint32* d, int n) {
    int i = 0;
#if defined(__x86_64__)
    if (kHasAvx2) i = BlendRowAvx2(s, d, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i bytes = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a32 = _mm_srli_epi32(src, 24);
        const __m128i none = _mm_cmpeq_epi32(a32, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a32, full);
        // Most of a sprite is clear or solid.
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        const __m128i lo = _mm_add_epi16(
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), _mm_or_si128(aLo, alphaLanes)), 8),
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_xor_si128(aLo, bytes)),
                           8));
        const __m128i hi = _mm_add_epi16(
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), _mm_or_si128(aHi, alphaLanes)), 8),
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_xor_si128(aHi, bytes)),
                           8));
        const __m128i blended = _mm_packus_epi16(lo, hi);
        const __m128i out =
            _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, opaque), blended),
                         _mm_or_si128(_mm_and_si128(none, dst), _mm_and_si128(opaque, src)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) d[i] = BlendPixel(s[i], d[i]);
}

// The colour bytes of n pixels, alpha left out; memory-bound, so sixteen at a time.
void CopyColourRow(const Uint32* __restrict s, Uint32* __restrict d, int n, Uint32 colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 16 <= n; i += 16) {
        const __m128i* from = reinterpret_cast<const __m128i*>(s + i);
        __m128i* to = reinterpret_cast<__m128i*>(d + i);
        const __m128i a = _mm_loadu_si128(from), b = _mm_loadu_si128(from + 1);
        const __m128i c = _mm_loadu_si128(from + 2), e = _mm_loadu_si128(from + 3);
        _mm_storeu_si128(to, _mm_and_si128(a, mask));
        _mm_storeu_si128(to + 1, _mm_and_si128(b, mask));
        _mm_storeu_si128(to + 2, _mm_and_si128(c, mask));
        _mm_storeu_si128(to + 3, _mm_and_si128(e, mask));
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(d + i),
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mask));
#endif
    for (; i < n; ++i) d[i] = s[i] & colour;
}

// SDL's blend of a tinted pixel: each byte times its tint over 255, the colour bytes times
// the tinted alpha over 255, plus the target's times 255 - alpha over 255; a target without
// alpha gets 0 in that byte. Integer division throughout, as SDL does it.
Uint32 BlendTintedPixel(Uint32 s, Uint32 d, const Uint32 tint[4], bool targetAlpha) {
    const Uint32 a = ((s >> 24) * tint[3]) / 255;
    Uint32 out = targetAlpha ? (a + ((255 - a) * (d >> 24)) / 255) << 24 : 0;
    for (int k = 0; k < 3; ++k) {
        const Uint32 c = ((((s >> (8 * k)) & 255) * tint[k]) / 255 * a) / 255;
        out |= (c + ((255 - a) * ((d >> (8 * k)) & 255)) / 255) << (8 * k);
    }
    return out;
}

#if defined(__SSE2__)
// The first n (1 to 3) pixels at p into the lowest lanes, and back.
__m128i LoadFew(const Uint32* p, int n) {
    if (n == 1) return _mm_cvtsi32_si128(static_cast<int>(p[0]));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return n == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(p[2])));
}
void StoreFew(Uint32* p, __m128i v, int n) {
    if (n == 1) {
        p[0] = static_cast<Uint32>(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (n == 3) p[2] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}
#endif

// The same for runs of pixels with one tint, four at a time and the last few in the same
// lanes; four clear pixels leave the target's colour as it is.
class TintedBlend {
  public:
    TintedBlend(const Uint32 tint[4], bool targetAlpha) : targetAlpha_(targetAlpha) {
        for (int k = 0; k < 4; ++k) tint_[k] = tint[k];
#if defined(__SSE2__)
        mods_ = _mm_set_epi16(short(tint[3]), short(tint[2]), short(tint[1]), short(tint[0]),
                              short(tint[3]), short(tint[2]), short(tint[1]), short(tint[0]));
        keep_ = _mm_set1_epi32(targetAlpha ? -1 : 0x00FFFFFF);
#endif
    }

    void Row(const Uint32* s, Uint32* d, int n) const {
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                             Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i))));
        if (i < n) StoreFew(d + i, Four(LoadFew(s + i, n - i), LoadFew(d + i, n - i)), n - i);
#else
        for (; i < n; ++i) d[i] = BlendTintedPixel(s[i], d[i], tint_, targetAlpha_);
#endif
    }

#if defined(__SSE2__)
    // Four pixels over four of the target.
    __m128i Four(__m128i src, __m128i dst) const {
        const __m128i zero = _mm_setzero_si128();
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xFFFF)
            return _mm_and_si128(dst, keep_);
        return _mm_packus_epi16(Two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                                Two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
    }
#endif

  private:
#if defined(__SSE2__)
    // x / 255 for every 16-bit x: x times 0x8081, shifted down by 23.
    static __m128i Div255(__m128i x) {
        return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
    }
    // Two pixels as 16-bit lanes.
    __m128i Two(__m128i s16, __m128i d16) const {
        const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const __m128i t = Div255(_mm_mullo_epi16(s16, mods_));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
        __m128i p = Div255(_mm_mullo_epi16(t, a));
        p = _mm_or_si128(_mm_andnot_si128(alpha, p), _mm_and_si128(alpha, t));
        const __m128i out =
            _mm_add_epi16(p, Div255(_mm_mullo_epi16(d16, _mm_xor_si128(a, _mm_set1_epi16(255)))));
        return targetAlpha_ ? out : _mm_andnot_si128(alpha, out);
    }
    __m128i mods_, keep_;
#endif
    Uint32 tint_[4];
    bool targetAlpha_;
};

void BlendTintedRow(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha) {
    TintedBlend(tint, targetAlpha).Row(s, d, n);
}

// Nearest scaling the way SDL's blitters step through the source when they scale and blend
// in one go: 16.16 fixed point, starting half a step in.
void ScaleNearest(const SDL_Surface* from, const SDL_Rect& rect, SDL_Surface* to) {
    const Uint32 incX = (Uint32(rect.w) << 16) / Uint32(to->w);
    const Uint32 incY = (Uint32(rect.h) << 16) / Uint32(to->h);
    Uint32 posY = incY / 2;
    for (int y = 0; y < to->h; ++y, posY += incY) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(from->pixels) +
                                            std::size_t(rect.y + int(posY >> 16)) * from->pitch) +
            rect.x;
        auto* out = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(to->pixels) +
                                              std::size_t(y) * to->pitch);
        Uint32 posX = incX / 2;
        for (int x = 0; x < to->w; ++x, posX += incX) out[x] = row[posX >> 16];
    }
}

// SDL's modulated copy without blending: each byte times its tint over 255; a target without
// alpha gets 0 in that byte.
Uint32 CopyTintedPixel(Uint32 s, const Uint32 tint[4], bool targetAlpha) {
    Uint32 out = targetAlpha ? (((s >> 24) * tint[3]) / 255) << 24 : 0;
    for (int k = 0; k < 3; ++k) out |= ((((s >> (8 * k)) & 255) * tint[k]) / 255) << (8 * k);
    return out;
}

// Within this distance of the target SDL's edge arithmetic for a triangle stays in an int.
constexpr float kTriangleReach = 4096.0f;

// A corner of a triangle as SDL's software renderer takes it from a vertex: the place
// truncated to whole pixels, the texel from the texture coordinate times the texture's size,
// truncated, and the colour.
struct Corner {
    int x, y;
    int u, v;
    SDL_Color c;
};

// Twice the signed area of the triangle a, b, (px, py), all in half pixels.
std::int64_t Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                   std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

std::int64_t Area(const Corner k[3]) {
    return Cross(2 * k[0].x, 2 * k[0].y, 2 * k[1].x, 2 * k[1].y, 2 * k[2].x, 2 * k[2].y);
}

// The largest texel column and row the corners name lie one past what the interpolation may
// reach, and SDL pulls them in by one.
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

// Whether the triangle (its texels pulled in) is one drawn here: every texel it reaches lies
// in the texture, SDL's product of the last corner's texel and the area stays in an int, and
// the steps across its box keep the values exact (see Fixed).
bool Rasterisable(const SDL_Surface* from, const Corner k[3], const SDL_Rect& bounds) {
    for (int i = 0; i < 3; ++i)
        if (k[i].u < 0 || k[i].v < 0 || k[i].u >= from->w || k[i].v >= from->h) return false;
    const std::int64_t area = std::abs(Area(k));
    if (area * std::max(k[2].u, k[2].v) > std::numeric_limits<int>::max()) return false;
    const Box box = Bounds(k, bounds);
    const std::int64_t steps = 1 + std::max(0, box.x1 - box.x0) + std::max(0, box.y1 - box.y0);
    return steps * area <= (std::int64_t(1) << 32);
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

// Copies n texels onto the target as SDL does without blending, with one tint.
void CopyTexels(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha) {
    const bool untinted = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
    if (untinted && targetAlpha)
        std::memcpy(d, s, std::size_t(n) * 4);
    else if (untinted)
        CopyColourRow(s, d, n, 0x00FFFFFFu);
    else
        for (int i = 0; i < n; ++i) d[i] = CopyTintedPixel(s[i], tint, targetAlpha);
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

// Draws one triangle of a texture (its texels pulled in, Rasterisable) onto the target, cut
// by bounds (within the target), as SDL's software renderer rasterises it: the pixel centres
// inside the edges, an edge shared by the top-left rule, the texel and the colour at each
// pixel interpolated and truncated, the texel modulated by the colour and blended (or
// copied) with SDL's integer arithmetic. The texture and the target keep their colour bytes
// in the same places and alpha in the highest; byteChannel[b] is the channel (0 red, 1
// green, 2 blue) of byte b.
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

// Whether SDL's software renderer may take the quad for an upright rectangle and draw it
// with its copy instead of as two triangles. It looks at the corners of the second triangle
// (the first, third and fourth) and asks for a right angle between them, so any quad whose
// three corners there lie on two columns and two rows in one colour, or whose two corners
// there meet, is left to it.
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

}  // namespace

SdlCanvas::~SdlCanvas() {
    Detach();
}

bool SdlCanvas::PrescaleKey::operator<(const PrescaleKey& o) const {
    return std::tie(texture, sx, sy, sw, sh, dw, dh, linear) <
           std::tie(o.texture, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh, o.linear);
}

std::uint32_t SdlCanvas::TextureFormatFor(std::uint32_t targetFormat) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(targetFormat, &bpp, &r, &g, &b, &a) || bpp < 24 || bpp > 32)
        return SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 m : {r, g, b})
        if (m != 0xFFu && m != 0xFF00u && m != 0xFF0000u && m != 0xFF000000u)
            return SDL_PIXELFORMAT_ARGB8888;
    if (a == 0) a = ~(r | g | b);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, a);
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
}

bool SdlCanvas::ConvertRgba(std::uint32_t format, std::vector<std::uint8_t>& pixels) {
    if (format == SDL_PIXELFORMAT_RGBA32) return true;
    if (format == SDL_PIXELFORMAT_BGRA32) {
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

bool SdlCanvas::Attach(SDL_Renderer* renderer, std::uint32_t textureFormat) {
    Detach();
    renderer_ = renderer;
    format_ = textureFormat;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    const std::uint8_t white[4] = {255, 255, 255, 255};  // white is the same in every format
    std::string error;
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
    if (t.pixels) SDL_FreeSurface(t.pixels);
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = Texture{};
}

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
    t.opaque = a != 0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count && t.opaque; ++i) {
        Uint32 word;
        std::memcpy(&word, pixels + i * 4, 4);
        t.opaque = (word & a) == a;
    }
    if (software_) {
        void* data = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.texture, nullptr, &data, &pitch) == 0) {
            t.pixels = SDL_CreateRGBSurfaceWithFormatFrom(data, width, height, 32, pitch, format_);
            SDL_UnlockTexture(t.texture);
        }
    }
    return true;
}

int SdlCanvas::CreateTexture(int width, int height, const std::uint8_t* rgba, std::string& error) {
    std::vector<std::uint8_t> pixels(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    if (!ConvertRgba(format_, pixels)) {
        error = std::string("cannot convert a picture: ") + SDL_GetError();
        return -1;
    }
    return CreateTextureInFormat(width, height, pixels.data(), error);
}

int SdlCanvas::CreateTextureInFormat(int width, int height, const std::uint8_t* pixels,
                                     std::string& error) {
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
    Texture t;
    if (!MakeTexture(t, width, height, pixels, error)) return -1;
    textures_.push_back(t);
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
    if (white_.texture) SDL_SetTextureScaleMode(white_.texture, ScaleMode(on));
}

void SdlCanvas::SetTarget(SDL_Surface* surface, SDL_Window* window) {
    targetSurface_ = surface;
    targetWindow_ = window;
}

void SdlCanvas::SetPrescaling(bool on) {
    prescaling_ = on;
    if (!on) ClearPrescaled();
}

void SdlCanvas::ClearPrescaled() {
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
    target_ = targetWindow_ ? SDL_GetWindowSurface(targetWindow_) : targetSurface_;
    clearColor_ = clearColor;
    // Drawing straight into the target, the clear waits for the first op: an opaque copy
    // over the whole frame (a screen's background) leaves nothing of it.
    pendingClear_ = clear;
    if (!(software_ && directBlending_ && target_)) ClearNow();
    applied_ = IntRect{-1, -1, -1, -1};
    for (const Op& op : queue_) Execute(op);
    queue_.clear();
    inScene_ = true;
}

void SdlCanvas::ClearNow() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    // The back buffer has no alpha of its own: a cleared frame is opaque.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(ColorRed(clearColor_)),
                           static_cast<Uint8>(ColorGreen(clearColor_)),
                           static_cast<Uint8>(ColorBlue(clearColor_)), 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::EndFrame() {
    ClearNow();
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
    Quad4(&t, dst, colors, u, v, effect, false);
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
    Quad4(&t, dst, colors, u, v, effect, false);
}

void SdlCanvas::FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    // Through the white texture: the software renderer would turn an untextured quad of one
    // colour into a blended rectangle fill, whatever the effect.
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    Quad4(&white_, dst, colors, u, v, effect, false);
}

void SdlCanvas::WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    const float zero[4] = {0, 0, 0, 0};
    Quad4(nullptr, dst, colors, zero, zero, effect, true);
}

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
    if (!Placeable(op.v)) return;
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
    SDL_SetTextureBlendMode(op.source->texture, Blend(op));
    SDL_RenderGeometry(renderer_, op.source->texture, op.v, 4, kIndices, 6);
}

SDL_BlendMode SdlCanvas::Blend(const Op& op) const {
    // Blending an opaque picture untinted gives the picture itself: the software renderer
    // copies it a good deal faster.
    if (software_ && op.blend == SDL_BLENDMODE_BLEND && op.source && op.source->opaque) {
        for (const SDL_Vertex& v : op.v)
            if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255)
                return op.blend;
        return SDL_BLENDMODE_NONE;
    }
    return op.blend;
}

bool SdlCanvas::CoversTarget(const Op& op) const {
    if (op.lines || !op.source || !target_ || Blend(op) != SDL_BLENDMODE_NONE) return false;
    const SDL_Vertex* v = op.v;
    const float w = float(target_->w), h = float(target_->h);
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
        !(v[2].tex_coord.x > v[0].tex_coord.x) || !(v[2].tex_coord.y > v[0].tex_coord.y))
        return false;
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
    const int sx = static_cast<int>(v[0].tex_coord.x * texW);
    const int sy = static_cast<int>(v[0].tex_coord.y * texH);
    const int sw = static_cast<int>(v[2].tex_coord.x * texW - float(sx));
    const int sh = static_cast<int>(v[2].tex_coord.y * texH - float(sy));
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
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    const bool inTarget = dx >= 0 && dy >= 0 && dx + dw <= targetW && dy + dh <= targetH;
    const bool inClip = dx >= op.clip.Left && dy >= op.clip.Top && dx + dw <= op.clip.Right &&
                        dy + dh <= op.clip.Bottom;
    if (inTarget && !inClip) return false;

    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t.texture, &mode);
    const bool linear = mode != SDL_ScaleModeNearest;
    // Blending an untinted pattern while scaling it nearest, SDL rounds unlike its plain
    // blend: that one stays SDL's.
    if (!linear && blend == SDL_BLENDMODE_BLEND && untinted) return false;
    const PrescaleKey key{&t, sx, sy, sw, sh, dw, dh, linear};
    const Prescaled* kept = PrescaledTexture(t, key);
    if (!kept) return false;
    if (direct && kept->pixels) {
        BlendDirect(kept->pixels, 0, 0, dx, dy, dw, dh, op.clip, c);
        return true;
    }
    SDL_Texture* scaled = kept->texture;
    SDL_Vertex quad[4];
    std::memcpy(quad, v, sizeof quad);
    const float u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) quad[i].tex_coord = SDL_FPoint{u[i], w[i]};
    SDL_SetTextureBlendMode(scaled, blend);
    SDL_RenderGeometry(renderer_, scaled, quad, 4, kIndices, 6);
    return true;
}

bool SdlCanvas::DrawTriangles(const Op& op) {
    if (!software_ || !directBlending_ || !target_ || !op.source || !op.source->pixels)
        return false;
    const SDL_Vertex* v = op.v;
    if (MayBeRectangle(v)) return false;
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

    Corner corners[4];
    const float texW = float(op.source->width), texH = float(op.source->height);
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& p = v[i];
        // Within these the edge arithmetic SDL does in int cannot overflow.
        if (!(std::fabs(p.position.x) < kTriangleReach) ||
            !(std::fabs(p.position.y) < kTriangleReach))
            return false;
        if (!(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 && p.tex_coord.y <= 1))
            return false;
        Corner& c = corners[i];
        c.x = static_cast<int>(p.position.x);
        c.y = static_cast<int>(p.position.y);
        c.u = static_cast<int>(p.tex_coord.x * texW);
        c.v = static_cast<int>(p.tex_coord.y * texH);
        c.c = p.color;
    }
    // SDL draws the quad as these two triangles, one after the other.
    Corner triangles[2][3] = {{corners[0], corners[1], corners[2]},
                              {corners[0], corners[2], corners[3]}};
    SDL_Rect bounds;
    bounds.x = std::max(op.clip.Left, 0);
    bounds.y = std::max(op.clip.Top, 0);
    bounds.w = std::min({op.clip.Right, viewport.w, target_->w}) - bounds.x;
    bounds.h = std::min({op.clip.Bottom, viewport.h, target_->h}) - bounds.y;
    for (Corner* k : triangles) {
        PullInTexels(k);
        if (!Rasterisable(from, k, bounds)) return false;
    }

    const SDL_BlendMode blend = Blend(op);
    // What SDL has queued lies under this.
    SDL_RenderFlush(renderer_);
    for (Corner* k : triangles)
        BlitTriangle(from, target_, bounds, k, blend == SDL_BLENDMODE_BLEND, byteChannel);
    ++triangleQuads_;
    return true;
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
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, key.dw, key.dh);
    if (!texture) return nullptr;
    void* data = nullptr;
    int pitch = 0;
    bool scaled = false;
    SDL_Surface* target = nullptr;
    if (SDL_LockTexture(texture, nullptr, &data, &pitch) == 0) {
        if ((target =
                 SDL_CreateRGBSurfaceWithFormatFrom(data, key.dw, key.dh, 32, pitch, format_))) {
            // The very scaler SDL runs when it scales the pattern itself.
            SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
            if (key.linear) {
                scaled = SDL_SoftStretchLinear(source.pixels, &from, target, nullptr) == 0;
            } else {
                ScaleNearest(source.pixels, from, target);
                scaled = true;
            }
        }
        SDL_UnlockTexture(texture);
    }
    if (!scaled) {
        SDL_FreeSurface(target);
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    ++prescaleRuns_;
    prescaleUse_.push_front(key);
    auto made = prescaled_.emplace(key, Prescaled{texture, target, bytes, prescaleUse_.begin()});
    prescaledBytes_ += bytes;
    return &made.first->second;
}

void SdlCanvas::BlendDirect(const SDL_Surface* from, int sx, int sy, int dx, int dy, int w, int h,
                            const IntRect& clip, SDL_Color color) {
    SDL_Surface* to = target_;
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
    for (int k = 0; k < 3; ++k) {
        const Uint32 mask = 0xFFu << (8 * k);
        tint[k] = from->format->Rmask == mask   ? color.r
                  : from->format->Gmask == mask ? color.g
                                                : color.b;
    }
    const bool targetAlpha = to->format->Amask != 0;
    for (int y = y0; y < y1; ++y) {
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
