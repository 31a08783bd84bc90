// Encoded values from Config.cfg and the score: any text decodes, and any bytes round-trip.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/TextEncoder.h"

// Checks the decoder's output bound on raw input, then the exact encoded length and what decoding
// returns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string decoded = rz::DecodeText(input);
    if (decoded.size() > size) __builtin_trap();

    const std::string code = rz::EncodeText(input);
    if (code.size() != (8 * size + 4) / 5) __builtin_trap();
    const std::string back = rz::DecodeText(code);
    const bool exact = size % 5 == 0;
    // Three bytes make (24 + 4) / 5 = 5 characters; their 25 bits decode to four bytes, the first
    // zero.
    if (exact ? back != input
              : (back.size() != size + 1 || back[0] != '\0' ||
                 std::string_view(back).substr(1) != input))
        __builtin_trap();
    return 0;
}
