#pragma once
// The game's own text form: every byte as eight bits, the bits five at a time as symbols of a
// 32-symbol alphabet. Used by Config.cfg, the running score and the score record, which goes
// into a URL as it stands, so every symbol is an unreserved URL character.

#include <string>
#include <string_view>

namespace rz {

// The 32 symbols, symbol 0 first.
extern const char kSymbolAlphabet[33];

// Every byte as eight '0'/'1' characters, most significant bit first.
std::string EncodeToBits(std::string_view text);
// Bits (any character but '0' counts as 1) to symbols, zero-filled in front to a multiple of 5.
std::string BitsToText(std::string_view bits);
// Symbols to bits; characters outside the alphabet are skipped.
std::string TextToBits(std::string_view text);
// Bits ('1' counts as 1, anything else as 0) to bytes, zero-filled in front to a multiple of 8.
std::string BitsToBytes(std::string_view bits);

// Exact round trip for texts whose length is a multiple of 5 bytes; any other length comes
// back with one zero byte in front, which is why callers fill their values with '%'.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view code);

// The callers' filling rule: '%' appended until the length is a multiple of n, and removed
// from the end after decoding.
std::string FillPercent(std::string text, std::size_t multiple);
std::string StripPercent(std::string text);

}  // namespace rz
