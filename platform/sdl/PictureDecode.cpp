/*
 * Turns PNG or JPEG bytes held in memory into rows of RGBA pixels. DecodePicture picks a decoder
 * by the first bytes; each decoder then checks the signature, reads the header, applies the size
 * limits, and only after that allocates the pixels and reads the rows into them. A library error
 * jumps back to the decoder's setjmp branch, which frees the library's state, empties the picture
 * and returns false with a message. Nothing is kept between calls: the working state lives on the
 * stack of the call.
 */
#include "platform/sdl/PictureDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace rz {
namespace {

// A reading position over the caller's bytes, which are viewed and not copied, so they must
// outlive the decoding.
struct PngSource {
    std::string_view bytes;
    std::size_t pos = 0;
};

// The message is copied into this fixed buffer because libpng may have built its text in a stack
// frame that the jump abandons. Longer texts are cut to 199 characters.
struct PngFailure {
    std::jmp_buf jump;
    char message[200] = {};
};

void PngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

// An empty handler keeps libpng from printing warnings to stderr; decoding goes on after them.
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // pos never passes the end, so the subtraction cannot wrap. With 10 bytes left and 12 asked
    // for, png_error jumps away and the copy below is not reached.
    if (src->bytes.size() - src->pos < length) png_error(png, "truncated PNG data");
    std::memcpy(data, src->bytes.data() + src->pos, length);
    src->pos += length;
}

bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && bytes.substr(0, magic.size()) == magic;
}

// mgr must stay the first member: libjpeg only knows the address of mgr, and JpegError casts it
// back to the whole struct.
struct JpegFailure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The text is not built here: its code and
// arguments stay in the error manager, and DecodeJpeg formats them after the jump.
void JpegError(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    std::longjmp(failure->jump, 1);
}

void JpegMessage(j_common_ptr) {}

// Told from the header alone, before any pixel memory is taken.
bool TooLarge(std::uint64_t width, std::uint64_t height, std::string& error) {
    // Four bytes a pixel, multiplied in 64 bits. 4096 x 4096 gives 67108864 bytes, exactly the
    // limit, and passes; 4097 x 4096 is refused.
    if (width * height * 4 <= kMaxPictureBytes) return false;
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; the game takes at most " + std::to_string(kMaxPictureBytes >> 20) +
            " MB decoded";
    return true;
}

}  // namespace

// libpng and libjpeg report errors by longjmp: no local with a destructor is made or changed
// after setjmp; the pixels go straight into the caller's picture.
bool DecodePng(std::string_view bytes, RgbaPicture& out, std::string& error) {
    out = RgbaPicture{};
    if (!StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        error = "not a PNG picture";
        return false;
    }
    // libpng keeps the addresses of failure and source, so both must live until the read struct is
    // destroyed.
    PngFailure failure;
    PngSource source{bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    // Errors from the libpng calls below land here. png and info were set before setjmp and do not
    // change before a jump, so their values still hold and can be freed.
    if (setjmp(failure.jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        out = RgbaPicture{};
        error = std::string("damaged PNG: ") + failure.message;
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    // A side over the limit makes png_read_info fail, so it is reported as damage and not through
    // TooLarge.
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (TooLarge(width, height, error)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // These requests bring every colour type to four 8-bit channels. A 1-bit grey picture, for
    // example, is widened to 8 bits, tripled to RGB and then given an alpha byte.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // libpng adds the filler only to rows that have no alpha by then, so a picture whose alpha
    // comes from tRNS keeps it and still has four channels.
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Must be asked for before png_read_update_info. It gives 7 passes for an interlaced picture
    // and 1 otherwise; each pass goes over the same rows and adds to what the earlier ones left
    // there.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // png_read_row writes this many bytes to each row, so any other size would run past the row's
    // place in pixels.
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected pixel layout");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(std::size_t(width) * height * 4, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, out.pixels.data() + std::size_t(y) * width * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeJpeg(std::string_view bytes, RgbaPicture& out, std::string& error) {
    out = RgbaPicture{};
    if (!StartsWith(bytes, "\xFF\xD8\xFF")) {
        error = "not a JPEG picture";
        return false;
    }
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.mgr);
    failure.mgr.error_exit = JpegError;
    failure.mgr.output_message = JpegMessage;
    if (setjmp(failure.jump)) {
        char message[JMSG_LENGTH_MAX] = {};
        failure.mgr.format_message(reinterpret_cast<j_common_ptr>(&info), message);
        jpeg_destroy_decompress(&info);
        out = RgbaPicture{};
        error = std::string("damaged JPEG: ") + message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set after jpeg_read_header, which fills in the default output settings, and before
    // jpeg_start_decompress, which uses them.
    info.out_color_space = JCS_RGB;
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxPictureSide ||
        info.image_height > kMaxPictureSide) {
        jpeg_destroy_decompress(&info);
        error = "bad JPEG picture size";
        return false;
    }
    if (TooLarge(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const auto width = info.output_width, height = info.output_height;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(std::size_t(width) * height * 4);
    while (info.output_scanline < height) {
        // The RGB row is read into the start of its RGBA row and spread out from the end.
        std::uint8_t* dst = out.pixels.data() + std::size_t(info.output_scanline) * width * 4;
        unsigned char* rowPtr = dst;
        if (jpeg_read_scanlines(&info, &rowPtr, 1) != 1) break;
        // Going from the last pixel, blue before red, reads each byte before it is overwritten. At
        // width 2, pixel 1 moves from bytes 3-5 to 4-7, then pixel 0 gets its alpha in byte 3.
        // From the front, that alpha would destroy the red of pixel 1.
        for (std::size_t x = width; x-- > 0;) {
            dst[x * 4 + 3] = 0xFF;
            dst[x * 4 + 2] = dst[x * 3 + 2];
            dst[x * 4 + 1] = dst[x * 3 + 1];
            dst[x * 4] = dst[x * 3];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Four bytes are enough to choose PNG; DecodePng then checks all eight, so a file with a spoilt
// signature tail is reported as not a PNG picture.
bool DecodePicture(std::string_view bytes, RgbaPicture& out, std::string& error) {
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return DecodeJpeg(bytes, out, error);
    if (StartsWith(bytes, "\x89PNG")) return DecodePng(bytes, out, error);
    out = RgbaPicture{};
    error = "neither a PNG nor a JPEG picture";
    return false;
}

}  // namespace rz
