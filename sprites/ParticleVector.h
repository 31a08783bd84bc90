#pragma once
// Vector helpers of the particle code.

#include <cmath>

#include "platform/Types.h"

namespace rz {

// The angle of the way from p to q: 0 along +X, a quarter turn toward +Y.
inline float AngleToPoint(const Point2& p, const Point2& q) {
    return static_cast<float>(std::atan2(double(q.y) - p.y, double(q.x) - p.x));
}

inline Point2 VectorSub(const Point2& p, const Point2& q) {
    return {p.x - q.x, p.y - q.y};
}

}  // namespace rz
