/*
 * Turns image and font records into byte strings and back. Both encoders write a four-byte tag,
 * then fixed-width numbers with the lowest byte first, then the PNG bytes up to the end. The
 * decoders check length and tag first, then let a Reader take the numbers in the order they were
 * written, so a changed field order must change on both sides. A decoder that returns false may
 * already have overwritten part of the record it was given.
 */
#include "platform/DataRecords.h"

namespace rz {
namespace {

void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutI16(std::string& s, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    s += static_cast<char>(u & 0xFF);
    s += static_cast<char>(u >> 8);
}

struct Reader {
    std::string_view s;
    std::size_t pos = 0;
    bool U32(std::uint32_t& v) {
        // The subtraction is unsigned and holds only while pos is not past the end. A short read
        // leaves v and pos as they were.
        if (s.size() - pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + i])) << (8 * i);
        pos += 4;
        return true;
    }
    bool I16(std::int16_t& v) {
        if (s.size() - pos < 2) return false;
        // Going through unsigned char keeps bytes of 0x80 and above from sign-extending: FE FF
        // gives 0xFFFE, which is -2.
        auto u = static_cast<std::uint16_t>(static_cast<unsigned char>(s[pos]) |
                                            static_cast<unsigned char>(s[pos + 1]) << 8);
        v = static_cast<std::int16_t>(u);
        pos += 2;
        return true;
    }
};

constexpr std::uint32_t kMaxSide = 16384;

}  // namespace

std::string EncodeImageRecord(const ImageRecord& r) {
    std::string s = "RZIM";
    PutU32(s, r.cellWidth);
    PutU32(s, r.cellHeight);
    PutU32(s, r.visibleWidth);
    PutU32(s, r.visibleHeight);
    PutU32(s, r.patternCount);
    s += r.png;
    return s;
}

bool DecodeImageRecord(std::string_view bytes, ImageRecord& r, std::string& error) {
    // 24 is the tag plus five u32, so the reads below cannot run short and their results are
    // ignored.
    if (bytes.size() < 24 || bytes.substr(0, 4) != "RZIM") {
        error = "not an image record";
        return false;
    }
    Reader rd{bytes, 4};
    rd.U32(r.cellWidth);
    rd.U32(r.cellHeight);
    rd.U32(r.visibleWidth);
    rd.U32(r.visibleHeight);
    rd.U32(r.patternCount);
    if (r.cellWidth == 0 || r.cellHeight == 0 || r.cellWidth > kMaxSide ||
        r.cellHeight > kMaxSide) {
        error = "bad pattern size";
        return false;
    }
    if (r.visibleWidth > r.cellWidth || r.visibleHeight > r.cellHeight) {
        error = "visible size larger than the pattern";
        return false;
    }
    if (r.patternCount == 0 || r.patternCount > 4096) {
        error = "bad pattern count";
        return false;
    }
    r.png.assign(bytes.substr(rd.pos));
    return true;
}

std::string EncodeFontRecord(const FontRecord& r) {
    std::string s = "RZFN";
    PutU32(s, r.lineHeight);
    PutU32(s, r.ascent);
    for (const Glyph& g : r.glyphs) {
        PutI16(s, g.x);
        PutI16(s, g.y);
        PutI16(s, g.w);
        PutI16(s, g.h);
        PutI16(s, g.offsetX);
        PutI16(s, g.offsetY);
        PutI16(s, g.advance);
    }
    s += r.png;
    return s;
}

bool DecodeFontRecord(std::string_view bytes, FontRecord& r, std::string& error) {
    // 12 + 256 * 14 = 3596 bytes: tag, two u32 and the glyph table.
    if (bytes.size() < 12 + 256 * 14 || bytes.substr(0, 4) != "RZFN") {
        error = "not a font record";
        return false;
    }
    Reader rd{bytes, 4};
    rd.U32(r.lineHeight);
    rd.U32(r.ascent);
    if (r.lineHeight == 0 || r.lineHeight > 1024) {
        error = "bad line height";
        return false;
    }
    for (Glyph& g : r.glyphs) {
        rd.I16(g.x);
        rd.I16(g.y);
        rd.I16(g.w);
        rd.I16(g.h);
        rd.I16(g.offsetX);
        rd.I16(g.offsetY);
        rd.I16(g.advance);
        // Offsets and advance may be negative; the box in the atlas may not.
        if (g.x < 0 || g.y < 0 || g.w < 0 || g.h < 0) {
            error = "bad glyph box";
            return false;
        }
    }
    r.png.assign(bytes.substr(rd.pos));
    return true;
}

}  // namespace rz
