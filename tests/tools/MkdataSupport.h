#pragma once
// Helpers of the data builder's tests: running mkdata, reading built files.

#include <cstdint>
#include <filesystem>
#include <string>

namespace rz::testing {

struct RunResult {
    int exitCode = -1;
    std::string errors;  // what mkdata printed on stderr
};

// Runs the builder with the arguments (already quoted where needed).
RunResult RunMkdata(const std::string& args);

// A fresh empty directory under the system's temporary directory.
std::filesystem::path FreshTempDir(const std::string& name);

std::string ReadBytes(const std::filesystem::path& path);

inline std::uint32_t U32At(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
inline std::uint16_t U16At(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      static_cast<unsigned char>(s[at + 1]) << 8);
}
// Width and height from a PNG's header; false when the bytes are not a PNG.
bool PngSize(const std::string& png, int& width, int& height);

}  // namespace rz::testing

#include <vector>

namespace rz::testing {
// Decodes a PNG to straight RGBA; false when it is not one.
bool DecodeRgba(const std::string& png, int& width, int& height, std::vector<unsigned char>& rgba);
// Unpacks the record with this key from an archive file; false when the file or key is missing.
bool ReadRecord(const std::filesystem::path& archive, const std::string& key, std::string& bytes);
}  // namespace rz::testing
