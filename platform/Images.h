#pragma once
// The image list: pictures by name (ASCII case ignored) or by index, in load order.

#include <cstdint>
#include <string>
#include <string_view>

namespace rz {

class Archive;

// One image: a sheet of equal patterns. A pattern occupies a cell of the pattern size; its
// visible part (visibleWidth x visibleHeight) is centred in the cell and is what gets drawn.
struct Image {
    std::string name;
    int cellWidth = 0, cellHeight = 0;
    int visibleWidth = 0, visibleHeight = 0;
    int patternCount = 0;
    int columns = 1;   // patterns per row of the sheet
    int texture = -1;  // the canvas's handle for the sheet's pixels
};

class IImageList {
  public:
    virtual ~IImageList() = default;
    virtual int Count() const = 0;
    // nullptr when out of range.
    virtual const Image* At(int index) const = 0;
    // nullptr when no image has that name.
    virtual const Image* Find(std::string_view name) const = 0;
    // Appends every image record of the archive, in record order. False, with a message
    // naming the archive and the record, at the first one that does not load.
    virtual bool LoadFromArchive(Archive& archive, std::string& error) = 0;
    // Appends a PNG or JPEG file (told apart by its first bytes) as a one-pattern image of its
    // own size under the name; false with a message naming the file. A list without pixels
    // (the test fake) loads nothing.
    virtual bool LoadPictureFile(const std::string& path, const std::string& name,
                                 std::string& error) {
        (void)name;
        error = path + ": pictures cannot be loaded into this image list";
        return false;
    }
};

}  // namespace rz
