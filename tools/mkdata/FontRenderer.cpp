/*
 * Draws the characters with FreeType and packs them into one atlas PNG with a table of glyph
 * boxes. RenderFont goes over the 256 codes three times: it renders each character into its own
 * Bitmap with its metrics, then gives each a place in the atlas, then copies the pixels once the
 * atlas height is known. The passes share out.glyphs and the bitmaps, both indexed by code, so
 * their order is fixed.
 */
#include "tools/mkdata/FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "tools/mkdata/Png.h"

namespace rz::mkdata {
namespace {

// The Unicode code point of a CP1251 byte; 0 for control codes and the one unassigned byte.
std::uint32_t CodePoint(int byte) {
    if (byte < 32 || byte == 127) return 0;
    const std::string utf8 = Utf8FromCp1251(std::string(1, static_cast<char>(byte)));
    // Decodes one UTF-8 character of up to three bytes, enough for all of CP1251. Byte 0xC0
    // becomes D0 90, which gives 0x10 << 6 | 0x10 = 0x410.
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    std::uint32_t cp = 0;
    if (utf8.size() == 1)
        cp = u[0];
    else if (utf8.size() == 2)
        cp = (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
    else if (utf8.size() == 3)
        cp = (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
    // U+FFFD is the replacement character, taken here as the sign of an unassigned byte.
    return cp == 0xFFFD ? 0 : cp;
}

// Rows are packed with no padding, unlike FreeType's own bitmaps.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
};

struct LibraryDone {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDone {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};

constexpr int kAtlasWidth = 512;
constexpr int kPad = 2;  // clear pixels between glyphs, so filtered drawing never bleeds

}  // namespace

bool RenderFont(const std::string& ttfPath, int pixelSize, FontRecord& out, std::string& error) {
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) {
        error = "FreeType does not start";
        return false;
    }
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDone> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), ttfPath.c_str(), 0, &rawFace) != 0) {
        error = ttfPath + ": FreeType cannot open the font (is fonts-dejavu installed?)";
        return false;
    }
    // Declared after `lib` so that it is destroyed first; FT_Done_FreeType also frees the
    // library's faces, and the face must not be released after that.
    std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDone> face(rawFace);
    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = ttfPath + ": cannot set the size " + std::to_string(pixelSize);
        return false;
    }
    const FT_Size_Metrics& m = face->size->metrics;
    // FreeType measures in 64ths of a pixel, and adding 63 rounds up: 1190 is 18.6 pixels and
    // gives 19. The descender is negative below the baseline, hence the minus sign.
    const int ascent = static_cast<int>((m.ascender + 63) >> 6);
    const int descent = static_cast<int>((-m.descender + 63) >> 6);
    out.lineHeight = static_cast<std::uint32_t>(ascent + descent);
    out.ascent = static_cast<std::uint32_t>(ascent);

    std::vector<Bitmap> bitmaps(256);
    for (int code = 0; code < 256; ++code) {
        Glyph& g = out.glyphs[static_cast<std::size_t>(code)];
        g = Glyph{};
        const std::uint32_t cp = CodePoint(code);
        if (cp == 0) continue;
        // A character the font lacks gets index 0, the font's missing-character shape, and is no
        // error.
        const FT_UInt index = FT_Get_Char_Index(face.get(), cp);
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            error =
                ttfPath + ": FreeType cannot render the character of code " + std::to_string(code);
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        // Rounded to the nearest pixel: 700 / 64 is 10.9 and gives 11.
        g.advance = static_cast<std::int16_t>((slot->advance.x + 32) >> 6);
        g.offsetX = static_cast<std::int16_t>(slot->bitmap_left);
        // bitmap_top counts up from the baseline, while the record counts down from the top of the
        // line: with an ascent of 19 and a top of 14 the glyph starts 5 rows down.
        g.offsetY = static_cast<std::int16_t>(ascent - slot->bitmap_top);
        Bitmap& b = bitmaps[static_cast<std::size_t>(code)];
        b.w = static_cast<int>(slot->bitmap.width);
        b.h = static_cast<int>(slot->bitmap.rows);
        // Copied because the next FT_Load_Glyph reuses the slot. Source rows are `pitch` bytes
        // apart, which can be more than the width.
        b.alpha.resize(static_cast<std::size_t>(b.w) * b.h);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
                b.alpha[static_cast<std::size_t>(y) * b.w + x] =
                    slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        g.w = static_cast<std::int16_t>(b.w);
        g.h = static_cast<std::int16_t>(b.h);
    }

    // Shelf packing in code order keeps the atlas the same from run to run.
    int x = kPad, y = kPad, shelf = 0;
    for (int code = 0; code < 256; ++code) {
        Glyph& g = out.glyphs[static_cast<std::size_t>(code)];
        // A blank such as the space needs no room in the atlas, but it keeps the advance set
        // above.
        if (g.w == 0 || g.h == 0) continue;
        // At x = 490 a glyph 21 wide needs 513 columns with its padding, so it opens a new shelf
        // below the tallest glyph of this one.
        if (x + g.w + kPad > kAtlasWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        g.x = static_cast<std::int16_t>(x);
        g.y = static_cast<std::int16_t>(y);
        x += g.w + kPad;
        shelf = std::max(shelf, static_cast<int>(g.h));
    }
    // Rounded up to a power of two: 172 rows give 256.
    int height = 1;
    while (height < y + shelf + kPad) height *= 2;

    Rgba atlas;
    atlas.width = kAtlasWidth;
    atlas.height = height;
    atlas.pixels.assign(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
    // Clear pixels are white too, so filtering at a glyph's edge changes only alpha and leaves no
    // dark fringe.
    for (int i = 0; i < kAtlasWidth * height; ++i)
        for (int c = 0; c < 3; ++c) atlas.pixels[static_cast<std::size_t>(i) * 4 + c] = 255;
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = out.glyphs[static_cast<std::size_t>(code)];
        const Bitmap& b = bitmaps[static_cast<std::size_t>(code)];
        for (int yy = 0; yy < b.h; ++yy)
            for (int xx = 0; xx < b.w; ++xx)
                atlas.At(g.x + xx, g.y + yy)[3] = b.alpha[static_cast<std::size_t>(yy) * b.w + xx];
    }
    out.png = EncodePng(atlas);
    if (out.png.empty()) {
        error = ttfPath + ": libpng could not encode the glyph atlas";
        return false;
    }
    return true;
}

}  // namespace rz::mkdata
