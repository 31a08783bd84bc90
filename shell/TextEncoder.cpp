/*
 * Turns bytes into symbols and back through an intermediate string of '0' and '1' characters.
 * Encoding runs EncodeToBits and then BitsToText; decoding runs TextToBits and then BitsToBytes.
 * Both regrouping steps fill with zeros at the front, so the last bits stay aligned. Callers wrap
 * their values with FillPercent before encoding and StripPercent after decoding.
 */
#include "shell/TextEncoder.h"

#include <array>

namespace rz {

const char kSymbolAlphabet[33] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

namespace {

// Symbol number of each byte, -1 for characters outside the alphabet.
constexpr std::array<int, 256> MakeSymbolIndex() {
    std::array<int, 256> index{};
    for (int& i : index) i = -1;
    for (int n = 0; n < 32; ++n) index[static_cast<unsigned char>(kSymbolAlphabet[n])] = n;
    return index;
}

}  // namespace

std::string EncodeToBits(std::string_view text) {
    std::string bits;
    bits.reserve(text.size() * 8);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        for (int b = 7; b >= 0; --b) bits += ((byte >> b) & 1) ? '1' : '0';
    }
    return bits;
}

std::string BitsToText(std::string_view bits) {
    // "A" is 01000001, eight bits, so two zeros go in front: 00010 00001, symbols 2 and 1, giving
    // "CB". The outer % 5 makes the fill 0, not 5, when the length already fits.
    std::string filled((5 - bits.size() % 5) % 5, '0');
    filled += bits;
    std::string text;
    text.reserve(filled.size() / 5);
    for (std::size_t i = 0; i < filled.size(); i += 5) {
        int n = 0;
        for (std::size_t k = 0; k < 5; ++k) n = n * 2 + (filled[i + k] != '0' ? 1 : 0);
        text += kSymbolAlphabet[n];
    }
    return text;
}

std::string TextToBits(std::string_view text) {
    // Built on the first call and shared by later ones.
    static const std::array<int, 256> index = MakeSymbolIndex();
    std::string bits;
    bits.reserve(text.size() * 5);
    for (char c : text) {
        const int n = index[static_cast<unsigned char>(c)];
        if (n < 0) continue;
        for (int b = 4; b >= 0; --b) bits += ((n >> b) & 1) ? '1' : '0';
    }
    return bits;
}

std::string BitsToBytes(std::string_view bits) {
    // The ten bits of "CB" get six zeros in front and make two bytes, a zero byte and then "A".
    std::string filled((8 - bits.size() % 8) % 8, '0');
    filled += bits;
    std::string bytes;
    bytes.reserve(filled.size() / 8);
    for (std::size_t i = 0; i + 8 <= filled.size(); i += 8) {
        unsigned n = 0;
        for (std::size_t k = 0; k < 8; ++k) n = n * 2 + (filled[i + k] == '1' ? 1u : 0u);
        bytes += static_cast<char>(n);
    }
    return bytes;
}

std::string EncodeText(std::string_view text) {
    return BitsToText(EncodeToBits(text));
}

std::string DecodeText(std::string_view code) {
    return BitsToBytes(TextToBits(code));
}

// Empty text stays empty, since 0 is already a multiple. The multiple must not be 0.
std::string FillPercent(std::string text, std::size_t multiple) {
    while (text.size() % multiple != 0) text += '%';
    return text;
}

// Percent signs that ended the original text are removed along with the filling.
std::string StripPercent(std::string text) {
    while (!text.empty() && text.back() == '%') text.pop_back();
    return text;
}

}  // namespace rz
