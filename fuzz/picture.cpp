// Picture files of the exit screen as they may hold any bytes: PNG and JPEG decode to whole
// RGBA pictures within the size the game takes, or fail with a reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdl/PictureDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rz::RgbaPicture picture;
    std::string error;
    for (const auto decode : {rz::DecodePicture, rz::DecodePng, rz::DecodeJpeg}) {
        if (!decode(bytes, picture, error)) {
            if (error.empty() || !picture.pixels.empty()) __builtin_trap();
            continue;
        }
        const std::uint64_t expected = std::uint64_t(picture.width) * picture.height * 4;
        if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected ||
            expected > rz::kMaxPictureBytes)
            __builtin_trap();
    }
    return 0;
}
