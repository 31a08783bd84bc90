/*
 * Converts between RGBA pixels and PNG bytes held in memory. libpng does the coding and reaches
 * the memory through callbacks, which find their string or read position in the pointer registered
 * with it. Its errors do not return: they jump back to the setjmp point, where the libpng structs
 * are freed and the failure is reported. Encoding signals failure with an empty string, decoding
 * with false and a message.
 */
#include "tools/mkdata/Png.h"

#include <png.h>

#include <cstring>

namespace rz::mkdata {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush. The callback is still passed because libpng would otherwise use
// its default one, which takes the pointer for a FILE.
void NoFlush(png_structp) {}

struct ReadSource {
    std::string_view bytes;
    std::size_t pos = 0;
};

// Hands over exactly the requested bytes or fails. pos never passes the end, so the subtraction
// cannot wrap. png_error jumps away, so the copy is not reached with too little data.
void ReadFromView(png_structp png, png_bytep data, png_size_t length) {
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (src->bytes.size() - src->pos < length) png_error(png, "truncated PNG data");
    std::memcpy(data, src->bytes.data() + src->pos, length);
    src->pos += length;
}

}  // namespace

std::string EncodePng(const Rgba& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    // libpng wants a table of row pointers. Its type is not const, but writing only reads the
    // pixels.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    // Must be set before the calls that can fail below. out and rows are constructed above it, so
    // a jump back does not skip their destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToString, NoFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool DecodePng(std::string_view bytes, Rgba& image, std::string& error) {
    // The length comes first because the signature check reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
        error = "not a PNG";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ReadSource src{bytes, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "damaged PNG";
        return false;
    }
    png_set_read_fn(png, &src, ReadFromView);
    png_read_info(png, info);
    // These conversions bring the colour types to 8-bit RGBA: palettes, low-depth greys and
    // transparency entries are expanded, 16-bit samples cut to 8, grey spread over three channels.
    // Opaque alpha is added where the image has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the conversions to the stored row layout. It has to follow them and come before the
    // rows are read, or the rows would not match the four bytes a pixel allotted below.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    rows.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = image.At(0, y);
    png_read_image(png, rows.data());
    // Reads on to the end of the PNG, so damage after the pixels also counts as a failure.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace rz::mkdata
