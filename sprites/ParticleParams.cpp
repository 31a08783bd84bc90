/*
 * Turns the raw bytes of a template into typed fields. The readers build each value from single
 * bytes at a fixed offset, so the result depends on neither the host's byte order nor alignment.
 * They do not check the offset, which must leave four bytes inside the block.
 */
#include "sprites/ParticleParams.h"

#include <bit>

namespace rz {

namespace {

std::uint32_t U32(const TParticleParams::Block& b, std::size_t at) {
    // Bytes 10 27 00 00 (hex) give 0x2710, or 10000. Widening to unsigned before the shift keeps a
    // high top byte out of the sign bit of an int.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::int32_t I32(const TParticleParams::Block& b, std::size_t at) {
    return std::bit_cast<std::int32_t>(U32(b, at));
}

float F32(const TParticleParams::Block& b, std::size_t at) {
    return std::bit_cast<float>(U32(b, at));
}

}  // namespace

TParticleParams TParticleParams::FromBlock(const Block& b) {
    TParticleParams p;
    p.PatternStart = I32(b, 0);
    p.PatternEnd = I32(b, 4);
    p.Reserved = I32(b, 8);
    p.Effect = I32(b, 12);
    p.EmitRate = I32(b, 16);
    p.EmitDuration = F32(b, 20);
    p.LifeMin = F32(b, 24);
    p.LifeMax = F32(b, 28);
    p.Direction = F32(b, 32);
    p.Spread = F32(b, 36);
    // One byte is read and the next field starts at 44, so bytes 41 to 43 are ignored.
    p.AlignToMotion = b[40];
    p.SpeedMin = F32(b, 44);
    p.SpeedMax = F32(b, 48);
    p.GravityMin = F32(b, 52);
    p.GravityMax = F32(b, 56);
    p.RadialMin = F32(b, 60);
    p.RadialMax = F32(b, 64);
    p.TangentialMin = F32(b, 68);
    p.TangentialMax = F32(b, 72);
    p.ScaleStart = F32(b, 76);
    p.ScaleMid = F32(b, 80);
    p.ScaleEnd = F32(b, 84);
    p.ScaleVariance = F32(b, 88);
    p.AngleStart = F32(b, 92);
    p.AngleMid = F32(b, 96);
    p.AngleEnd = F32(b, 100);
    p.AngleVariance = F32(b, 104);
    p.ColorStart = U32(b, 108);
    p.ColorMid = U32(b, 112);
    p.ColorEnd = U32(b, 116);
    p.ColorVariance = F32(b, 120);
    p.AlphaVariance = F32(b, 124);
    p.MidLife = F32(b, 128);
    p.ReverseDrawOrder = b[132];
    return p;
}

}  // namespace rz
