#pragma once
// The rows of pixels the SDL canvas writes straight into a 32-bit target, each to the very
// bytes SDL's own blitters give: blends with the pixel's alpha, tinted blends and copies, and
// the colour copy into a target without alpha. Alpha is the highest byte of every pixel.

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>

namespace rz {

// The 32-bit pixel at (x, y) of a surface's locked or software pixels.
inline const Uint32* PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                           std::size_t(y) * std::size_t(surface->pitch)) +
           x;
}
inline Uint32* PixelAt(SDL_Surface* surface, int x, int y) {
    return const_cast<Uint32*>(PixelAt(static_cast<const SDL_Surface*>(surface), x, y));
}

// Blends n pixels with their own alpha over the target, as SDL's blit without a tint does.
void BlendRow(const Uint32* s, Uint32* d, int n);

// The colour bytes of n pixels (the bits of colour), alpha left out.
void CopyColourRow(const Uint32* __restrict s, Uint32* __restrict d, int n, Uint32 colour);

// SDL's blend of a tinted pixel: each byte times its tint over 255, the colour bytes times
// the tinted alpha over 255, plus the target's times 255 - alpha over 255; a target without
// alpha gets 0 in that byte. Integer division throughout, as SDL does it.
inline Uint32 BlendTintedPixel(Uint32 s, Uint32 d, const Uint32 tint[4], bool targetAlpha) {
    const Uint32 a = ((s >> 24) * tint[3]) / 255;
    Uint32 out = targetAlpha ? (a + ((255 - a) * (d >> 24)) / 255) << 24 : 0;
    for (int k = 0; k < 3; ++k) {
        const Uint32 c = ((((s >> (8 * k)) & 255) * tint[k]) / 255 * a) / 255;
        out |= (c + ((255 - a) * ((d >> (8 * k)) & 255)) / 255) << (8 * k);
    }
    return out;
}

// SDL's modulated copy without blending: each byte times its tint over 255; a target without
// alpha gets 0 in that byte.
inline Uint32 CopyTintedPixel(Uint32 s, const Uint32 tint[4], bool targetAlpha) {
    Uint32 out = targetAlpha ? (((s >> 24) * tint[3]) / 255) << 24 : 0;
    for (int k = 0; k < 3; ++k) out |= ((((s >> (8 * k)) & 255) * tint[k]) / 255) << (8 * k);
    return out;
}

#if defined(__SSE2__)
// The first n (1 to 3) pixels at p into the lowest lanes, and back.
inline __m128i LoadFew(const Uint32* p, int n) {
    if (n == 1) return _mm_cvtsi32_si128(static_cast<int>(p[0]));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return n == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(p[2])));
}
inline void StoreFew(Uint32* p, __m128i v, int n) {
    if (n == 1) {
        p[0] = static_cast<Uint32>(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (n == 3) p[2] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}
#endif

// SDL's tinted blend for runs of pixels with one tint, four at a time and the last few in the same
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

// The tinted blend of n pixels; tint holds each byte's tint in the pixels' layout.
void BlendTintedRow(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha);

// Copies n texels onto the target as SDL does without blending, with one tint.
void CopyTexels(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha);

}  // namespace rz
