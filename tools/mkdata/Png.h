#pragma once
// PNG in memory, through libpng. Encoding is deterministic: fixed compression, no time or
// text chunks, so the same pixels always give the same bytes. Level 6, as level 9 triples
// the data build's time to save a few per cent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz::mkdata {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Rgba {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint8_t* At(int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

std::string EncodePng(const Rgba& image);
// False with a reason when the bytes are not a PNG libpng can read.
bool DecodePng(std::string_view bytes, Rgba& image, std::string& error);

}  // namespace rz::mkdata
