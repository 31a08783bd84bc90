/*
 * Carries text between the CP1251 bytes the game holds and UTF-8, with one table, kHigh, serving
 * both directions: indexed by byte on the way out, searched by code point on the way in. Bytes
 * below 0x80 are the same in both encodings and bypass the table. Nothing here reports failure;
 * input that cannot be converted turns into '?' or, in ShownText, into a visible escape. The case
 * functions at the end work on single bytes and do not use the table.
 */
#include "platform/Text.h"

#include <cstdint>

namespace rz {
namespace {

// Unicode code points of CP1251 bytes 0x80..0xFF (0xFFFD where the code page has none).
constexpr std::uint16_t kHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// For example, U+0416 takes the two-byte branch: 0xC0 | 0x10 and 0x80 | 0x16 give D0 96.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ToCp1251(std::uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    // The position found gives the byte: U+0410 sits at index 64, so it becomes 0xC0.
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string cp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or one from 0xF8 up cannot start a sequence; skipping just
            // that byte keeps the loop moving.
            out += '?';
            ++i;
            continue;
        }
        ++i;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++i) {
            // On a break, i stays on the byte that did not fit, which is then read as a new start:
            // D0 41 gives "?A". A sequence cut off by the end of the text gives one '?'.
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        }
        out += ok ? ToCp1251(cp) : '?';
    }
    return out;
}

std::string Utf8FromCp1251(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 2);
    for (char ch : cp) {
        // Where char is signed, a high byte would be negative and index outside kHigh without this
        // cast.
        auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b < 0x80 ? b : kHigh[b - 0x80]);
    }
    return out;
}

std::string ShownText(std::string_view cp) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(cp.size() * 2);
    for (char ch : cp) {
        const auto b = static_cast<unsigned char>(ch);
        const std::uint32_t code = b < 0x80 ? b : kHigh[b - 0x80];
        // Line feeds and tabs are escaped too: 0x0A becomes \x0A. Backslashes pass unchanged, so
        // the result cannot be reliably turned back into bytes.
        if (b < 0x20 || b == 0x7F || code == 0xFFFD) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            AppendUtf8(out, code);
        }
    }
    return out;
}

char UpperAscii(char c) {
    // Bytes from 0x80 up stay as they are, so Cyrillic letters differing in case remain different
    // in SameTextAscii.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

}  // namespace rz
