#pragma once
// Payloads of the archive's image and font records. Pixels stay PNG-encoded here; the
// graphics layer decodes them into textures.
//
// Image record: "RZIM", u32 cell width, cell height, visible width, visible height,
//   pattern count, then a PNG sheet with the patterns laid out left to right, top to bottom,
//   each in a cell of the cell size (columns = sheet width / cell width). The visible part of
//   a pattern is centred in its cell.
// Font record: "RZFN", u32 line height (TextHeight at scale 1), u32 ascent, then 256 glyphs of
//   seven i16 (atlas x, y, w, h, offset x, offset y from the pen position at the top of the
//   line, advance), then a PNG atlas (white glyphs in the alpha channel).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rz {

struct ImageRecord {
    std::uint32_t cellWidth = 0, cellHeight = 0;
    std::uint32_t visibleWidth = 0, visibleHeight = 0;
    std::uint32_t patternCount = 0;
    std::string png;
};

struct Glyph {
    std::int16_t x = 0, y = 0, w = 0, h = 0;
    std::int16_t offsetX = 0, offsetY = 0;
    std::int16_t advance = 0;
};

struct FontRecord {
    std::uint32_t lineHeight = 0;
    std::uint32_t ascent = 0;
    std::array<Glyph, 256> glyphs{};
    std::string png;
};

std::string EncodeImageRecord(const ImageRecord& r);
// False with a reason in error when the bytes are not a sound image record.
bool DecodeImageRecord(std::string_view bytes, ImageRecord& r, std::string& error);

std::string EncodeFontRecord(const FontRecord& r);
bool DecodeFontRecord(std::string_view bytes, FontRecord& r, std::string& error);

}  // namespace rz
