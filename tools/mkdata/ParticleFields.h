/*
 * Describes where each particle setting sits in the template block and moves single values in and
 * out of it. A table entry gives the offset and type, and the type decides how many bytes are
 * copied. Values travel as raw 32-bit patterns, so one reader and one writer serve whole numbers,
 * floats, bytes and colours alike. Floats pass through the bit conversions on the way in and out.
 */
#pragma once
// The particle template: a 136-byte little-endian block, field by field. Header-only so the
// tests read a built template back with the same table.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rz::mkdata {

enum class FieldType { Int32, Float, Byte, Color };  // Color: packed r, g, b, a bytes

// The name is the exact, case-sensitive word a template text uses. The offset counts bytes from
// the start of the block.
struct ParticleField {
    const char* name;
    int offset;
    FieldType type;
};

inline constexpr int kParticleTemplateSize = 136;

// Bytes 8..11 and the padding after the two byte fields stay zero.
inline constexpr ParticleField kParticleFields[] = {
    {"PatternStart", 0, FieldType::Int32},      {"PatternEnd", 4, FieldType::Int32},
    {"Effect", 12, FieldType::Int32},           {"EmitRate", 16, FieldType::Int32},
    {"EmitDuration", 20, FieldType::Float},     {"LifeMin", 24, FieldType::Float},
    {"LifeMax", 28, FieldType::Float},          {"Direction", 32, FieldType::Float},
    {"Spread", 36, FieldType::Float},           {"AlignToMotion", 40, FieldType::Byte},
    {"SpeedMin", 44, FieldType::Float},         {"SpeedMax", 48, FieldType::Float},
    {"GravityMin", 52, FieldType::Float},       {"GravityMax", 56, FieldType::Float},
    {"RadialMin", 60, FieldType::Float},        {"RadialMax", 64, FieldType::Float},
    {"TangentialMin", 68, FieldType::Float},    {"TangentialMax", 72, FieldType::Float},
    {"ScaleStart", 76, FieldType::Float},       {"ScaleMid", 80, FieldType::Float},
    {"ScaleEnd", 84, FieldType::Float},         {"ScaleVariance", 88, FieldType::Float},
    {"AngleStart", 92, FieldType::Float},       {"AngleMid", 96, FieldType::Float},
    {"AngleEnd", 100, FieldType::Float},        {"AngleVariance", 104, FieldType::Float},
    {"ColorStart", 108, FieldType::Color},      {"ColorMid", 112, FieldType::Color},
    {"ColorEnd", 116, FieldType::Color},        {"ColorVariance", 120, FieldType::Float},
    {"AlphaVariance", 124, FieldType::Float},   {"MidLife", 128, FieldType::Float},
    {"ReverseDrawOrder", 132, FieldType::Byte},
};

// A colour counts as one 4-byte value, not as four fields.
inline int FieldSize(FieldType t) {
    return t == FieldType::Byte ? 1 : 4;
}

// Builds the value from the lowest byte up, so the result does not depend on the host's byte
// order. The cast to unsigned char matters: a plain char holding 0xFF may be -1 and would fill the
// higher bits with ones.
inline std::uint32_t ReadFieldBits(std::string_view block, const ParticleField& f) {
    std::uint32_t v = 0;
    for (int i = 0; i < FieldSize(f.type); ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[f.offset + i])) << (8 * i);
    return v;
}

// The block must already have its full size, as bytes are replaced and not appended. A Byte field
// stores just the low 8 bits of v and leaves its neighbours alone.
inline void WriteFieldBits(std::string& block, const ParticleField& f, std::uint32_t v) {
    for (int i = 0; i < FieldSize(f.type); ++i)
        block[static_cast<std::size_t>(f.offset + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Copies the bits instead of casting a pointer, which the aliasing rules forbid. 0x3F800000
// becomes 1.0f.
inline float BitsToFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline std::uint32_t FloatToBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

}  // namespace rz::mkdata
