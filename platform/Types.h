#pragma once
// Basic value types shared by the game and the platform layer.

#include <cstdint>
#include <string>

namespace rz {

// Colours are 32-bit: alpha in the highest byte, red in the lowest.
using Color = std::uint32_t;

constexpr Color MakeColor(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}
constexpr std::uint32_t ColorRed(Color c) {
    return c & 0xFF;
}
constexpr std::uint32_t ColorGreen(Color c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint32_t ColorBlue(Color c) {
    return (c >> 16) & 0xFF;
}
constexpr std::uint32_t ColorAlpha(Color c) {
    return c >> 24;
}

// Effect codes handed to the canvas.
constexpr std::uint32_t fxCopy = 1;       // opaque copy: ignores source and vertex alpha
constexpr std::uint32_t fxBlend = 0x504;  // ordinary alpha blending

struct Point2 {
    float x = 0;
    float y = 0;
};

// Corners in order top-left, top-right, bottom-right, bottom-left.
struct Quad {
    Point2 p[4];
};

struct ColorQuad {
    Color c[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    static ColorQuad All(Color c) { return ColorQuad{{c, c, c, c}}; }
};

struct IntRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Game texts are CP1251 byte strings; source literals are UTF-8.
using Bytes = std::string;

}  // namespace rz
