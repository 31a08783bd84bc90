// Picture files decoded for the exit screen: a picture too large to hold is refused from its
// header, before any pixel memory is taken.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "platform/sdl/PictureDecode.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/PixelFixture.h"

namespace rz::test {
namespace {

// Writes v at offset at with the most significant byte first, as PNG stores its numbers: the shift
// runs 24, 16, 8, 0, so 4097 (0x1001) becomes the bytes 00 00 10 01. It overwrites in place, so
// the string must already hold at + 4 bytes.
void PutBe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i) & 0xFF);
}

// A small PNG whose header claims w x h: its pixel data runs out long before that.
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png = EncodePng(Sheet(8, 8, Rgba{1, 2, 3, 255}));
    // The file opens with 8 signature bytes, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, and the checksum at 29 after 13 data bytes.
    PutBe32(png, 16, w);
    PutBe32(png, 20, h);
    const auto* chunk = reinterpret_cast<const Bytef*>(png.data() + 12);
    // The checksum covers the type and the data, 4 + 13 = 17 bytes from offset 12, so it is worked
    // out after both sizes are in place. With the old one the header would count as damaged,
    // whatever size it claims.
    PutBe32(png, 29, static_cast<std::uint32_t>(crc32(0, chunk, 17)));
    return png;
}

std::string SmallJpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes libjpeg allocate the output itself; the caller then owns it.
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(8 * 3, 100);
    while (info.next_scanline < info.image_height) {
        unsigned char* p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    // mem and size hold their final values only after this call, so the copy into out must follow
    // it.
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer alone, so it is released separately.
    std::free(mem);
    return out;
}

// A small baseline JPEG whose frame header claims w x h.
std::string JpegClaiming(std::uint16_t w, std::uint16_t h) {
    std::string jpg = SmallJpeg();
    // The defaults give a baseline file, whose frame header starts with the marker FF C0. Two
    // length bytes and one precision byte follow, so the height sits at +5 and the width at +7:
    // height first, unlike PNG.
    const std::size_t sof = jpg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpg[sof + 5] = static_cast<char>(h >> 8);
    jpg[sof + 6] = static_cast<char>(h & 0xFF);
    jpg[sof + 7] = static_cast<char>(w >> 8);
    jpg[sof + 8] = static_cast<char>(w & 0xFF);
    return jpg;
}

TEST(PictureDecode, PicturesOverSixtyFourMegabytesDecodedAreRefusedFromTheirHeader) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // what the error begins with
    };
    // At 4 bytes a pixel, 64 MB is 67108864 bytes, exactly 4096 x 4096. One more column or row of
    // 4096 pixels adds 16384 bytes and is refused. The exact fit must pass the size check and fail
    // later, on its missing pixel data, which the different error shows.
    const std::vector<Case> cases = {
        {"PNG of 16384 x 16384", PngClaiming(16384, 16384),
         "the picture is 16384 x 16384 pixels; the game takes at most 64 MB decoded"},
        {"PNG one column over", PngClaiming(4097, 4096),
         "the picture is 4097 x 4096 pixels; the game takes at most 64 MB decoded"},
        {"PNG of exactly 64 MB is decoded (and found cut short)", PngClaiming(4096, 4096),
         "damaged PNG"},
        {"JPEG of 16384 x 16384", JpegClaiming(16384, 16384),
         "the picture is 16384 x 16384 pixels; the game takes at most 64 MB decoded"},
        {"JPEG one row over", JpegClaiming(4096, 4097),
         "the picture is 4096 x 4097 pixels; the game takes at most 64 MB decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbaPicture picture;
        std::string error;
        EXPECT_FALSE(DecodePicture(c.bytes, picture, error));
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // error.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(picture.pixels.empty());
    }
}

TEST_F(PixelTest, AnOversizedPictureFileIsRefusedByName) {
    const testing::OwnTempDir dir("rz_oversized_picture");
    const std::string path = (dir / "huge.png").string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // file is loaded.
    std::ofstream(path, std::ios::binary) << PngClaiming(16384, 16384);
    std::string error;
    EXPECT_FALSE(images->LoadPictureFile(path, "share:huge", error));
    EXPECT_EQ(error.rfind(path + ": the picture is 16384 x 16384 pixels", 0), 0u) << error;
    EXPECT_EQ(images->Count(), 0);
}

}  // namespace
}  // namespace rz::test
