/*
 * Scales a finished 32-bit frame into the window's surface, redoing only what differs from the
 * frame before. Present compares the surface, sizes and mode with those it remembers; on a
 * difference Layout rebuilds the letterbox, the index tables and the bars. FindChanges then notes
 * a span of changed pixels for each frame row in changed_ and brings last_ up to date, and one of
 * the two scalers repaints the window columns those spans reach. The order matters, since the
 * scalers trust both changed_ and the tables. Unlike formats and frames under two pixels on a side
 * go to SDL instead.
 */
#include "platform/sdl/FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/RowKernels.h"

namespace rz {
namespace {

// a + (b - a) * weight / 128 in each byte, the division rounding down, as the SSE2 lanes do.
inline Uint32 Mix(Uint32 a, Uint32 b, int weight) {
    Uint32 out = 0;
    for (int k = 0; k < 32; k += 8) {
        const int x = int((a >> k) & 255), y = int((b >> k) & 255);
        // The shift floors negative products too: from 10 to 5 at weight 32 gives -160 >> 7 = -2,
        // so 8, where a division would give 9.
        out |= Uint32(x + (((y - x) * weight) >> 7)) << k;
    }
    return out;
}

// Rows a and b mixed by one weight, n pixels.
void MixRows(const Uint32* a, const Uint32* b, Uint32* out, int n, int weight) {
    // Weights 0 and 128 give back a or b exactly, so a plain copy equals the mixing below.
    if (weight == 0) {
        std::memcpy(out, a, std::size_t(n) * 4);
        return;
    }
    if (weight == 128) {
        std::memcpy(out, b, std::size_t(n) * 4);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The widest product, 255 * 128 = 32640, still fits a signed 16-bit lane; a weight above 128
    // could overflow it.
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    for (; x + 4 <= n; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i aLo = _mm_unpacklo_epi8(pa, zero), aHi = _mm_unpackhi_epi8(pa, zero);
        const __m128i bLo = _mm_unpacklo_epi8(pb, zero), bHi = _mm_unpackhi_epi8(pb, zero);
        const __m128i lo =
            _mm_add_epi16(aLo, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(bLo, aLo), w), 7));
        const __m128i hi =
            _mm_add_epi16(aHi, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(bHi, aHi), w), 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) out[x] = Mix(a[x], b[x], weight);
}

// Window columns [begin, end) of one source row scaled across: each from its pair of source
// pixels and the pair's weight (four copies of it, one per byte).
void MixAcross(const Uint32* row, const int* pair, const std::int16_t* weight, Uint32* out,
               int begin, int end) {
    int x = begin;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Pixels pair[x] and pair[x] + 1 are both read, so pair[x] must not pass the source width
    // minus 2; Pairs keeps to that.
    for (; x + 2 <= end; x += 2) {
        // Each pair is two neighbouring pixels: one 64-bit load apiece.
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + pair[x]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + pair[x + 1]));
        // [left0 right0 left1 right1] -> [left0 left1 right0 right1]
        const __m128i both = _mm_shuffle_epi32(_mm_unpacklo_epi64(p0, p1), _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i left = _mm_unpacklo_epi8(both, zero), right = _mm_unpackhi_epi8(both, zero);
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + 4 * x));
        const __m128i mixed =
            _mm_add_epi16(left, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, left), w), 7));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mixed, mixed));
    }
#endif
    for (; x < end; ++x) out[x] = Mix(row[pair[x]], row[pair[x] + 1], weight[4 * x]);
}

// Where the centre of each of n window pixels falls among the source's size pixels, in
// 128ths of a pixel, measured from the centre of the first: the pair of source pixels around
// it and the weight of the second, clamped at the edges.
void Pairs(int n, int size, std::vector<int>& pair, std::vector<int>& weight) {
    pair.resize(std::size_t(n));
    weight.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // The centre of pixel i lies at (i + 1/2) * size / n - 1/2 source pixels; times 128 and
        // over the denominator 2n this stays in integers. For 4 window pixels over 2 source pixels
        // the results are -32, 32, 96 and 160.
        const long long num = (2LL * i + 1) * size * 128 - 128LL * n;
        const long long den = 2LL * n;
        long long q = num / den;
        if (num % den != 0 && num < 0) --q;
        int p = static_cast<int>(q >> 7), w = static_cast<int>(q & 127);
        if (p < 0) p = 0, w = 0;
        // Past the last centre the pair steps back and its second pixel takes full weight, so that
        // p + 1 is still a source pixel: 160 gives pair 1 and weight 32, turned into 0 and 128.
        // This needs a size of at least 2, which Present sees to.
        if (p >= size - 1) p = size - 2, w = 128;
        pair[std::size_t(i)] = p;
        weight[std::size_t(i)] = w;
    }
}

// For each source position 0..size, the first index whose value is at or past it.
void FirstAtOrPast(const std::vector<int>& values, int size, std::vector<int>& first) {
    // The values must ascend, as i never goes back. Columns 0, 0, 1, 1 over a size of 2 give 0, 2,
    // 4; the extra last entry serves the end of a half-open span.
    first.assign(std::size_t(size) + 1, static_cast<int>(values.size()));
    int i = 0;
    for (int s = 0; s <= size; ++s) {
        while (i < static_cast<int>(values.size()) && values[std::size_t(i)] < s) ++i;
        first[std::size_t(s)] = i;
    }
}

}  // namespace

Letterbox Letterbox::For(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    Letterbox l;
    l.box = SDL_Rect{0, 0, windowWidth, windowHeight};
    // An empty frame or window keeps scale 1, so the divisions in ToFrame and MoveToFrame don't
    // meet a zero.
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return l;
    const float want = float(frameWidth) / float(frameHeight);
    const float real = float(windowWidth) / float(windowHeight);
    if (std::fabs(want - real) < 0.0001f) {
        l.scale = float(windowWidth) / float(frameWidth);
    } else if (want > real) {
        l.scale = float(windowWidth) / float(frameWidth);
        l.box.h = static_cast<int>(std::floor(float(frameHeight) * l.scale));
        l.box.y = (windowHeight - l.box.h) / 2;
    } else {
        // A 640x480 frame in a 1920x1080 window: 1.333 against 1.778, so the height decides. The
        // scale is 2.25, the box 1440 wide and 240 from the left.
        l.scale = float(windowHeight) / float(frameHeight);
        l.box.w = static_cast<int>(std::floor(float(frameWidth) * l.scale));
        l.box.x = (windowWidth - l.box.w) / 2;
    }
    return l;
}

void Letterbox::ToFrame(int windowX, int windowY, int& frameX, int& frameY) const {
    frameX = static_cast<int>(float(windowX - box.x) / scale);
    frameY = static_cast<int>(float(windowY - box.y) / scale);
}

int Letterbox::MoveToFrame(int windowDelta, float& carry) const {
    if (windowDelta == 0) return 0;
    // At scale 2.25 three steps of one window pixel give 0, 0 and 1: the sum grows to 0.44, 0.89
    // and 1.33, of which 0.33 stays. trunc keeps the sign, so negative movements add up the same
    // way.
    const float moved = carry + float(windowDelta) / scale;
    const float whole = std::trunc(moved);
    carry = moved - whole;
    return static_cast<int>(whole);
}

void FrameScaler::Present(const SDL_Surface* frame, SDL_Surface* window, bool smooth) {
    if (!frame || !window || !frame->pixels || !window->pixels) return;
    SDL_Surface* from = const_cast<SDL_Surface*>(frame);
    // The row code moves raw 32-bit pixels, so both formats must match, and a smooth pair needs
    // two source pixels each way.
    if (frame->format->format != window->format->format || frame->format->BytesPerPixel != 4 ||
        frame->w < 2 || frame->h < 2) {
        layout_ = Letterbox::For(frame->w, frame->h, window->w, window->h);
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
        SDL_Rect box = layout_.box;
        SDL_BlitScaled(from, nullptr, window, &box);
        // The tables and last_ don't describe this picture; the null pointer makes the next frame
        // scaled here count as moved.
        shownPixels_ = nullptr;
        return;
    }
    // Tables, bars and last_ hold for one surface, size, format and mode. After Forget the
    // remembered pointer is null while pixels is not, so this comes out true as well.
    const bool moved = window != shownSurface_ || window->pixels != shownPixels_ ||
                       window->w != shownW_ || window->h != shownH_ ||
                       window->format->format != shownFormat_ || frame->w != frameW_ ||
                       frame->h != frameH_ || smooth != shownSmooth_;
    if (moved) Layout(frame, window, smooth);
    whole_ = moved || wholeFrames_;
    FindChanges(frame);
    if (smooth)
        ScaleSmooth(frame, window);
    else
        ScaleNearest(frame, window);
    shownSurface_ = window;
    shownPixels_ = window->pixels;
    shownW_ = window->w;
    shownH_ = window->h;
    shownFormat_ = window->format->format;
    frameW_ = frame->w;
    frameH_ = frame->h;
    shownSmooth_ = smooth;
}

void FrameScaler::Layout(const SDL_Surface* frame, SDL_Surface* window, bool smooth) {
    layout_ = Letterbox::For(frame->w, frame->h, window->w, window->h);
    // The bars: drawn once, never touched by the frame.
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    const int bw = layout_.box.w, bh = layout_.box.h;
    if (smooth) {
        std::vector<int> weights;
        Pairs(bw, frame->w, pairColumn_, weights);
        columnWeight_.assign(std::size_t(bw) * 4, 0);
        for (int x = 0; x < bw; ++x)
            std::fill_n(&columnWeight_[std::size_t(x) * 4], 4,
                        static_cast<std::int16_t>(weights[std::size_t(x)]));
        Pairs(bh, frame->h, pairRow_, rowWeight_);
        FirstAtOrPast(pairColumn_, frame->w, firstPair_);
        // Kept between frames: an unchanged row is mixed from here without being scaled across
        // again.
        across_.assign(std::size_t(bw) * std::size_t(frame->h), 0);
    } else {
        const auto centres = [](int n, int size, std::vector<int>& out) {
            out.resize(std::size_t(n));
            for (int i = 0; i < n; ++i)
                out[std::size_t(i)] =
                    std::min(size - 1, static_cast<int>((2LL * i + 1) * size / (2LL * n)));
        };
        centres(bw, frame->w, column_);
        centres(bh, frame->h, row_);
        FirstAtOrPast(column_, frame->w, firstColumn_);
    }
    // The zeros are never compared: Layout runs only when moved is true, and whole_ then has each
    // row copied over them.
    last_.assign(std::size_t(frame->w) * std::size_t(frame->h), 0);
}

void FrameScaler::FindChanges(const SDL_Surface* frame) {
    const int w = frame->w, h = frame->h;
    changed_.resize(std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const Uint32* now = PixelAt(frame, 0, y);
        Uint32* before = &last_[std::size_t(y) * std::size_t(w)];
        Span& span = changed_[std::size_t(y)];
        if (whole_) {
            span = Span{0, w};
        } else if (std::memcmp(now, before, std::size_t(w) * 4) == 0) {
            span = Span{0, 0};
            continue;
        } else {
            // memcmp found a difference in this row, so both loops stop inside it. Changes at
            // pixels 5 and 9 give the span 5 to 10, equal pixels between them included.
            int begin = 0, end = w;
            while (now[begin] == before[begin]) ++begin;
            while (now[end - 1] == before[end - 1]) --end;
            span = Span{begin, end};
        }
        std::memcpy(before + span.begin, now + span.begin, std::size_t(span.end - span.begin) * 4);
    }
}

void FrameScaler::ScaleNearest(const SDL_Surface* frame, SDL_Surface* window) {
    const SDL_Rect box = layout_.box;
    for (int y = 0; y < box.h; ++y) {
        const int r = row_[std::size_t(y)];
        const Span span = changed_[std::size_t(r)];
        if (span.begin == span.end) continue;
        const int c0 = firstColumn_[std::size_t(span.begin)];
        const int c1 = firstColumn_[std::size_t(span.end)];
        Uint32* out = PixelAt(window, box.x, box.y + y);
        // When enlarging, one source row fills several window rows. The row above came from the
        // same source row and span and is already up to date, so it is copied.
        if (y > 0 && row_[std::size_t(y) - 1] == r) {
            std::memcpy(out + c0, PixelAt(window, box.x + c0, box.y + y - 1),
                        std::size_t(c1 - c0) * 4);
            continue;
        }
        const Uint32* in = PixelAt(frame, 0, r);
        const int* column = column_.data();
        for (int x = c0; x < c1; ++x) out[x] = in[column[x]];
    }
}

void FrameScaler::ScaleSmooth(const SDL_Surface* frame, SDL_Surface* window) {
    const SDL_Rect box = layout_.box;
    const std::size_t bw = std::size_t(box.w);
    // The window columns each changed source row reaches.
    const auto columns = [&](const Span& s) {
        if (s.begin == s.end) return Span{0, 0};
        // Pixel begin is also the right half of the pair starting at begin - 1, so the run starts
        // one pair earlier. A change at pixel 5 alone reaches the columns whose pairs start at 4
        // or 5.
        return Span{firstPair_[std::size_t(std::max(s.begin - 1, 0))],
                    firstPair_[std::size_t(s.end)]};
    };
    for (int r = 0; r < frame->h; ++r) {
        const Span c = columns(changed_[std::size_t(r)]);
        if (c.begin == c.end) continue;
        MixAcross(PixelAt(frame, 0, r), pairColumn_.data(), columnWeight_.data(),
                  &across_[std::size_t(r) * bw], c.begin, c.end);
    }
    for (int y = 0; y < box.h; ++y) {
        const int r = pairRow_[std::size_t(y)];
        const Span a = columns(changed_[std::size_t(r)]);
        const Span b = columns(changed_[std::size_t(r) + 1]);
        // The union of both runs. An empty one is left out, as its 0 would pull the start to the
        // left edge; columns between two separate runs are mixed again with the same result.
        int c0 = a.begin == a.end   ? b.begin
                 : b.begin == b.end ? a.begin
                                    : std::min(a.begin, b.begin);
        int c1 = a.begin == a.end ? b.end : b.begin == b.end ? a.end : std::max(a.end, b.end);
        if (c0 >= c1) continue;
        MixRows(&across_[std::size_t(r) * bw + std::size_t(c0)],
                &across_[(std::size_t(r) + 1) * bw + std::size_t(c0)],
                PixelAt(window, box.x + c0, box.y + y), c1 - c0, rowWeight_[std::size_t(y)]);
    }
}

}  // namespace rz
