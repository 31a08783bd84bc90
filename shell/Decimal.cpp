/*
 * Reads a whole text as one signed 32-bit decimal number through std::from_chars.
 */
#include "shell/Decimal.h"

#include <charconv>

namespace rz {

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;  // from_chars takes '-' but not '+'
    if (start == text.size()) return std::nullopt;
    // Without this check "+-5" would pass, since from_chars would read what follows the plus as
    // -5.
    if (start == 1 && text[1] == '-') return std::nullopt;
    std::int32_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace rz
