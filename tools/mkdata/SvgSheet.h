#pragma once
// An SVG source of one image: a sprite sheet whose root <svg> element says how it is cut
// into patterns.
//
//   <svg width="240" height="60" data-cell="60 60" data-patterns="4" data-visible="50 56">
//
// width and height are the sheet size in pixels; data-cell is the pattern (cell) size;
// data-patterns the pattern count; data-visible (optional, the cell by default) the part of
// each cell that is drawn, centred in it. Patterns run left to right, then top to bottom.

#include <string>
#include <string_view>

#include "platform/DataRecords.h"
#include "tools/mkdata/Png.h"

namespace rz::mkdata {

struct SheetInfo {
    int width = 0, height = 0;
    int cellWidth = 0, cellHeight = 0;
    int visibleWidth = 0, visibleHeight = 0;
    int patterns = 0;
};

// Reads the root element's attributes; false with a reason (no file name) when they are
// missing or do not fit together.
bool ReadSheetInfo(std::string_view svg, SheetInfo& info, std::string& error);

// Renders the SVG at the sheet size into straight RGBA.
bool RenderSvg(std::string_view svg, int width, int height, Rgba& out, std::string& error);

// The whole way from SVG text to an image record.
bool BuildImageRecord(std::string_view svg, ImageRecord& record, std::string& error);

}  // namespace rz::mkdata
