#pragma once
// Renders a bitmap font of the 256 CP1251 codes from a TrueType file with FreeType.

#include <string>

#include "platform/DataRecords.h"

namespace rz::mkdata {

// False with a message naming the font file when FreeType cannot load it or a glyph.
bool RenderFont(const std::string& ttfPath, int pixelSize, FontRecord& out, std::string& error);

}  // namespace rz::mkdata
