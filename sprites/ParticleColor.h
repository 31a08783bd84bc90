#pragma once
// The particles' colour: four float channels (red, green, blue, alpha, each meant for 0..255)
// and the helpers that step and pack them.

#include <cstdint>

#include "platform/Types.h"

namespace rz {

struct TFloatColor {
    float C0 = 0, C1 = 0, C2 = 0, C3 = 0;

    float& operator[](int i) { return i == 0 ? C0 : i == 1 ? C1 : i == 2 ? C2 : C3; }
    float operator[](int i) const { return i == 0 ? C0 : i == 1 ? C1 : i == 2 ? C2 : C3; }
};

// Every channel into 0..255.
TFloatColor ClampColor(const TFloatColor& c);
// Each channel rounded (halves to even) and cut to its low 8 bits; red lowest, alpha highest.
Color PackColor(const TFloatColor& c);
void SetColorValues(TFloatColor& c, float c0, float c1, float c2, float c3, bool clamp);
// Per channel (target byte - current) / t, unclamped.
TFloatColor ColorStep(const TFloatColor& current, std::uint32_t target, float t);
void SetColorAll(TFloatColor& c, float value);
TFloatColor AddColor(const TFloatColor& a, const TFloatColor& b);
TFloatColor MultiplyColor(const TFloatColor& a, const TFloatColor& b);

}  // namespace rz
