/*
 * Does the channel arithmetic for particle colours. Steps, sums and products come back unclamped,
 * so a colour built from them has to pass through ClampColor before PackColor, which cuts a
 * channel rather than limiting it.
 */
#include "sprites/ParticleColor.h"

#include "sprites/SafeConvert.h"

namespace rz {

namespace {

float Clamp255(float v) {
    if (v < 0) return 0;
    if (v > 255) return 255;
    return v;
}

}  // namespace

TFloatColor ClampColor(const TFloatColor& c) {
    return {Clamp255(c.C0), Clamp255(c.C1), Clamp255(c.C2), Clamp255(c.C3)};
}

Color PackColor(const TFloatColor& c) {
    Color out = 0;
    for (int i = 0; i < 4; ++i) {
        // The mask wraps instead of limiting: a channel of 300 becomes 44.
        const auto byte = static_cast<std::uint32_t>(RoundToInt(c[i])) & 0xFFu;
        out |= byte << (8 * i);
    }
    return out;
}

void SetColorValues(TFloatColor& c, float c0, float c1, float c2, float c3, bool clamp) {
    c = {c0, c1, c2, c3};
    if (clamp) c = ClampColor(c);
}

TFloatColor ColorStep(const TFloatColor& current, std::uint32_t target, float t) {
    TFloatColor step;
    for (int i = 0; i < 4; ++i) {
        const float goal = static_cast<float>((target >> (8 * i)) & 0xFFu);
        // From 55 to a target byte of 255 with t = 2 the step is 100 per time unit, and a falling
        // channel gets a negative step. t must not be zero.
        step[i] = static_cast<float>((double(goal) - current[i]) / t);
    }
    return step;
}

void SetColorAll(TFloatColor& c, float value) {
    c = {value, value, value, value};
}

TFloatColor AddColor(const TFloatColor& a, const TFloatColor& b) {
    return {a.C0 + b.C0, a.C1 + b.C1, a.C2 + b.C2, a.C3 + b.C3};
}

TFloatColor MultiplyColor(const TFloatColor& a, const TFloatColor& b) {
    return {a.C0 * b.C0, a.C1 * b.C1, a.C2 * b.C2, a.C3 * b.C3};
}

}  // namespace rz
