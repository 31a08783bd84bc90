#pragma once
// A picture of everything a built game directory's archives hold: every image with its name
// and all its patterns, and a line of every font, labelled with the game's own fonts.

#include <filesystem>
#include <string>

namespace rz::mkdata {

bool WriteContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& out,
                       std::string& error);

}  // namespace rz::mkdata
