#pragma once
// What the builder's steps share: the three archives being filled, and file helpers that
// report failures with the file's name.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Archive.h"

namespace rz::mkdata {

// The archive "data", "gdata" or "data1" being filled; the archives step saves them.
Archive& OutputArchive(const std::string& name);

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error);
// Writes the bytes, making the parent directories first.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Shows a path the way the error messages name source files: relative to the data directory's
// parent when it lies below it, so messages read "data/art/fon_1.svg".
std::string ShowPath(const std::filesystem::path& path);

}  // namespace rz::mkdata
