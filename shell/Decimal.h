#pragma once
// Decimal numbers as the game stores them in its encoded values.

#include <cstdint>
#include <optional>
#include <string_view>

namespace rz {

// An optional sign and decimal digits, nothing else, within the 32-bit range; nullopt
// otherwise (an empty text included).
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace rz
