#include "platform/sdl/PatternScale.h"

#include <cstddef>
#include <cstdint>

#include "platform/sdl/RowKernels.h"

namespace rz {
namespace {

// Where SDL's smooth scaler samples along one axis of n source pixels drawn over m: the
// source pixel and the weight (0 to 128) of the next one for each pixel drawn. Before the
// first centre it takes the first pixel, past the last but one the last.
class LinearAxis {
  public:
    LinearAxis(int n, int m) : n_(n) {
        step_ = static_cast<int>((std::uint32_t(n) << 16) / std::uint32_t(m));
        start_ = static_cast<int>((std::int64_t(step_) * 0x8000 + 0x8000) >> 16) - 0x8000;
    }
    // Pixel i: the source pixel and the next one's weight; along the rows the last pixel is
    // taken as the one after the last but one at full weight.
    void At(std::int64_t i, int& index, int& weight, bool row) const {
        const std::int64_t fp = start_ + i * step_;
        if (fp < 0) {
            index = 0;
            weight = 0;
        } else if (int(std::uint32_t(fp) >> 16) > n_ - 2) {
            index = row ? n_ - 1 : n_ - 2;
            weight = row ? 0 : 128;
        } else {
            index = int(std::uint32_t(fp) >> 16);
            weight = int(std::uint32_t(fp >> 9) & 127);
        }
    }

  private:
    int n_, step_;
    std::int64_t start_;
};

}  // namespace

void ScaleNearestPart(const SDL_Surface* from, const SDL_Rect& rect, int w, int h,
                      const SDL_Rect& part, SDL_Surface* to) {
    const std::uint64_t incX = (std::uint64_t(rect.w) << 16) / std::uint64_t(w);
    const std::uint64_t incY = (std::uint64_t(rect.h) << 16) / std::uint64_t(h);
    std::uint64_t posY = incY / 2 + std::uint64_t(part.y) * incY;
    for (int y = 0; y < part.h; ++y, posY += incY) {
        const Uint32* row = PixelAt(from, rect.x, rect.y + int(posY >> 16));
        Uint32* out = PixelAt(to, 0, y);
        std::uint64_t posX = incX / 2 + std::uint64_t(part.x) * incX;
        for (int x = 0; x < part.w; ++x, posX += incX) out[x] = row[posX >> 16];
    }
}

void ScaleLinearPart(const SDL_Surface* from, const SDL_Rect& rect, int w, int h,
                     const SDL_Rect& part, SDL_Surface* to) {
    const LinearAxis across(rect.w, w), down(rect.h, h);
    for (int y = 0; y < part.h; ++y) {
        int top = 0, below = 0;
        down.At(part.y + y, top, below, true);
        const Uint32* upper = PixelAt(from, rect.x, rect.y + top);
        // At the first and last rows both rows are the same one.
        const Uint32* lower = below > 0 ? PixelAt(from, rect.x, rect.y + top + 1) : upper;
        // Each byte down the column, times 128, kept unrounded for the step across.
        const auto column = [&](int i, int shift) {
            return int((upper[i] >> shift) & 255) * (128 - below) +
                   int((lower[i] >> shift) & 255) * below;
        };
        Uint32* out = PixelAt(to, 0, y);
        for (int x = 0; x < part.w; ++x) {
            int left = 0, right = 0;
            across.At(part.x + x, left, right, false);
            Uint32 pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = right < 128 ? column(left, shift) : 0;
                const int b = right > 0 ? column(left + 1, shift) : 0;
                pixel |= Uint32((a * (128 - right) + b * right) >> 14) << shift;
            }
            out[x] = pixel;
        }
    }
}

}  // namespace rz
