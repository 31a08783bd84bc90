/*
 * Converts between characters and the key codes of bindings, both ways, by searching one
 * punctuation table; letters and digits pass straight through. Config values reuse the
 * character-to-code direction.
 */
#include "shell/KeyCodes.h"

#include <array>
#include <utility>

namespace rz {
namespace {

constexpr std::array<std::pair<char, std::int32_t>, 13> kPunctuation = {{
    {'*', 106},
    {'+', 107},
    {';', 186},
    {'=', 187},
    {',', 188},
    {'-', 189},
    {'.', 190},
    {'/', 191},
    {'`', 192},
    {'[', 219},
    {'\\', 220},
    {']', 221},
    {'\'', 222},
}};

bool LetterOrDigit(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::int32_t CharKeyCode(int c) {
    if (LetterOrDigit(c)) return c;
    for (const auto& [ch, code] : kPunctuation)
        if (c == static_cast<unsigned char>(ch)) return code;
    return 0;
}

int KeyCodeChar(std::int32_t code) {
    if (LetterOrDigit(code)) return code;
    for (const auto& [ch, key] : kPunctuation)
        if (code == key) return static_cast<unsigned char>(ch);
    return 0;
}

// A stored 59 (';') becomes 186. A stored 186 matches no character, so the 0 from CharKeyCode
// keeps it as it is, and current values pass unchanged.
std::int32_t KeyCodeFromConfig(std::int32_t stored) {
    if (stored == '\'' || stored == '-' || stored == '.') return stored;
    const std::int32_t code = CharKeyCode(stored);
    return code != 0 ? code : stored;
}

}  // namespace rz
