#pragma once
// A particle template: the 136-byte block of a ".pss" archive entry (little-endian, floats
// as IEEE 754 singles) that tells a system what to emit and how its particles live.

#include <array>
#include <cstdint>

namespace rz {

struct TParticleParams {
    static constexpr std::size_t kSize = 136;
    using Block = std::array<std::uint8_t, kSize>;

    std::int32_t PatternStart = 0;
    std::int32_t PatternEnd = 0;  // negative or equal to PatternStart: the pattern stays
    std::int32_t Reserved = 0;
    std::int32_t Effect = 0;    // canvas effect code of every particle
    std::int32_t EmitRate = 0;  // particles per time unit
    float EmitDuration = 0;     // 0 or less: the system never emits
    float LifeMin = 0, LifeMax = 0;
    float Direction = 0;  // radians; 0 points down, a quarter turn right
    float Spread = 0;
    std::uint8_t AlignToMotion = 0;
    float SpeedMin = 0, SpeedMax = 0;
    float GravityMin = 0, GravityMax = 0;
    float RadialMin = 0, RadialMax = 0;
    float TangentialMin = 0, TangentialMax = 0;
    float ScaleStart = 0, ScaleMid = 0, ScaleEnd = 0, ScaleVariance = 0;
    float AngleStart = 0, AngleMid = 0, AngleEnd = 0, AngleVariance = 0;
    std::uint32_t ColorStart = 0, ColorMid = 0, ColorEnd = 0;  // red lowest, alpha highest
    float ColorVariance = 0, AlphaVariance = 0;
    float MidLife = 0;  // fraction of the life
    std::uint8_t ReverseDrawOrder = 0;

    // Decodes a whole block field by field.
    static TParticleParams FromBlock(const Block& block);
};

}  // namespace rz
