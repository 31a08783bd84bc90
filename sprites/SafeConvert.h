#pragma once
// Float-to-integer conversions for positions, sizes and frame numbers. A sprite can end up
// anywhere (a runaway speed, a zero divisor), so these saturate at the 32-bit range and
// give 0 for NaN instead of leaving the result undefined.

#include <cmath>
#include <cstdint>
#include <limits>

namespace rz {

// Truncation toward zero.
inline std::int32_t TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Round to nearest, halves to the even neighbour.
inline std::int32_t RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    return TruncToInt(std::nearbyint(v));
}

}  // namespace rz
