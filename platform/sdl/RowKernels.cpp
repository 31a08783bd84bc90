/*
 * Blends and copies rows of 32-bit pixels, with or without a tint. BlendRow passes one index from
 * the widest kernel to the narrowest: eight pixels at a time, then four, then BlendPixel for the
 * rest. All three must give the same bytes, or a pixel's result would depend on its place in the
 * row. The tinted rows rely on TintedBlend and CopyTintedPixel from the header.
 */
#include "platform/sdl/RowKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace rz {
namespace {

// SDL's blend of a pixel with its own alpha A over the target, per byte: the source times A
// plus the target times 255 - A, each shifted down by 8 (the alpha byte takes the source's
// times 255), saturated; A = 0 leaves the target, A = 255 copies the source. Alpha is the
// highest byte.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    // Both early returns matter to the result, not just to speed: the formula would turn a byte of
    // 255 into 255 * 255 >> 8 = 254.
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 m = shift == 24 ? 255 : a;
        // With a = 128, a source byte of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49
        // = 149. An opaque target's alpha becomes 127 + 126 = 253, as each half is rounded down by
        // itself.
        const Uint32 v =
            ((((s >> shift) & 255) * m) >> 8) + ((((d >> shift) & 255) * (255 - a)) >> 8);
        out |= std::min<Uint32>(v, 255) << shift;
    }
    return out;
}

#if defined(__x86_64__)
// The same eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) int BlendRowAvx2(const Uint32* s, Uint32* d, int n) {
    // Handles whole groups of eight and returns how many pixels are done, so the caller finishes
    // the rest: for n = 21 it returns 16.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    // ORed into the alpha lanes, 255 replaces the pixel's alpha as the multiplier, just as m does
    // in BlendPixel.
    const __m256i alphaLanes =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    // XOR with 255 gives 255 - a for every a from 0 to 255.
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
        // Puts the alpha into both 16-bit halves of its pixel; unpacking that with itself then
        // fills all four lanes of each pixel with it.
        const __m256i a2 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        // The largest product, 255 * 255 = 65025, fits an unsigned 16-bit lane, so the low half is
        // exact and the shift must be the logical one.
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
        // Unpack and pack both work within each 128-bit half, so the pixels come back in their
        // order without a permute.
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        // In a mixed group, clear pixels keep the target and solid ones take the source unchanged,
        // matching BlendPixel's early returns.
        const __m256i out = _mm256_or_si256(
            _mm256_andnot_si256(_mm256_or_si256(none, opaque), blended),
            _mm256_or_si256(_mm256_and_si256(none, dst), _mm256_and_si256(opaque, src)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
    }
    return i;
}

// Asked once, at static initialisation; BlendRowAvx2 must not run where this is false, since its
// instructions would be illegal there.
const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

// Four pixels at a time with SSE2, eight with AVX2 where the processor has it.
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
    // Carries on from i, so after AVX2 at most one group of four is left here.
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
    // Takes the last pixels, or the whole row where no vector kernel was built in.
    for (; i < n; ++i) d[i] = BlendPixel(s[i], d[i]);
}

// Memory-bound, so sixteen at a time.
void CopyColourRow(const Uint32* __restrict s, Uint32* __restrict d, int n, Uint32 colour) {
    // The rows must not overlap, as __restrict promises. A row of 23 goes as 16, then 4, then 3
    // single pixels.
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

// The tint is spread into vector lanes anew on each call; for many short runs with one tint, a
// TintedBlend can be kept and its Row called directly.
void BlendTintedRow(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha) {
    TintedBlend(tint, targetAlpha).Row(s, d, n);
}

void CopyTexels(const Uint32* s, Uint32* d, int n, const Uint32 tint[4], bool targetAlpha) {
    // A tint of 255 changes nothing, since x * 255 / 255 is x, so such rows can skip the division:
    // a plain copy if the target has alpha, otherwise a mask that clears the highest byte.
    const bool untinted = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
    if (untinted && targetAlpha)
        std::memcpy(d, s, std::size_t(n) * 4);
    else if (untinted)
        CopyColourRow(s, d, n, 0x00FFFFFFu);
    else
        for (int i = 0; i < n; ++i) d[i] = CopyTintedPixel(s[i], tint, targetAlpha);
}

}  // namespace rz
