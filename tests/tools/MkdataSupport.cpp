/*
 * Runs mkdata as a child process and reads back what it built: whole files, PNG sizes and pixels,
 * and single archive records. RunMkdata sends stderr to a file in a temporary directory and picks
 * it up with ReadBytes. PngSize, DecodeRgba and ReadRecord return false on bad input, while
 * ReadBytes gives an empty string for a file that cannot be opened.
 */
#include "tests/tools/MkdataSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/platform/OwnTempDir.h"

namespace rz::testing {

RunResult RunMkdata(const std::string& args) {
    const OwnTempDir dir("rz_mkdata_err");
    const auto errFile = dir / "errors.txt";
    const std::string cmd = std::string("\"") + RZ_MKDATA_EXE + "\" " + args +
                            " > /dev/null 2> \"" + errFile.string() + "\"";
    const int status = std::system(cmd.c_str());
    RunResult r;
    // WEXITSTATUS means something only after a normal exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.errors = ReadBytes(errFile);
    return r;
}

std::filesystem::path FreshTempDir(const std::string& name) {
    return MakeOwnTempDir("rz_" + name);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool PngSize(const std::string& png, int& width, int& height) {
    // 24 bytes are the signature (8), the chunk's length and type (4 + 4), and the width and
    // height (4 + 4), so be(20) stays inside.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers are big-endian; going through unsigned char keeps bytes from 0x80 up from
    // turning negative.
    auto be = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 |
                                static_cast<unsigned char>(png[at + 1]) << 16 |
                                static_cast<unsigned char>(png[at + 2]) << 8 |
                                static_cast<unsigned char>(png[at + 3]));
    };
    width = be(16);
    height = be(20);
    return true;
}

}  // namespace rz::testing

#include <png.h>

#include "platform/Archive.h"

namespace rz::testing {

bool DecodeRgba(const std::string& png, int& width, int& height, std::vector<unsigned char>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Must be set before PNG_IMAGE_SIZE, which depends on it: 2 x 2 pixels take 16 bytes in RGBA.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

bool ReadRecord(const std::filesystem::path& archive, const std::string& key, std::string& bytes) {
    Archive a;
    if (!a.Open(archive.string())) return false;
    const int i = a.Find(key);
    // A negative index means no such key and must not reach the cast to size_t.
    return i >= 0 && a.Read(static_cast<std::size_t>(i), bytes);
}

}  // namespace rz::testing
