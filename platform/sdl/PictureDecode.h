#pragma once
// PNG and JPEG pictures decoded to 8-bit RGBA (red first in memory), for textures.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom
};

// Pictures larger than this on either side are taken for damage.
constexpr int kMaxPictureSide = 16384;
// Nor does the game hold a picture that takes more than this many bytes decoded.
constexpr std::uint64_t kMaxPictureBytes = 64u << 20;

// False with a reason in error when the bytes are not a picture we can read.
bool DecodePng(std::string_view bytes, RgbaPicture& out, std::string& error);
bool DecodeJpeg(std::string_view bytes, RgbaPicture& out, std::string& error);
// PNG or JPEG, told apart by their first bytes.
bool DecodePicture(std::string_view bytes, RgbaPicture& out, std::string& error);

}  // namespace rz
