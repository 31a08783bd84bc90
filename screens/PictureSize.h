#pragma once
// The size of a whole picture sheet, all its patterns, as the menus' sprites place by it.

#include "platform/Images.h"

namespace rz {

inline int SheetColumns(const Image& image) {
    return image.columns > 0 ? image.columns : 1;
}

inline float SheetWidth(const Image* image) {
    return image ? static_cast<float>(image->cellWidth * SheetColumns(*image)) : 0.0f;
}

inline float SheetHeight(const Image* image) {
    if (!image) return 0.0f;
    const int columns = SheetColumns(*image);
    const int rows =
        image->patternCount > columns ? (image->patternCount + columns - 1) / columns : 1;
    return static_cast<float>(image->cellHeight * rows);
}

}  // namespace rz
