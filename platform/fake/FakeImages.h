#pragma once
// An image list filled by the test: names, sizes and pattern counts, no pixels.

#include <deque>
#include <vector>

#include "platform/Images.h"

namespace rz {

class FakeImageList : public IImageList {
  public:
    // visible size defaults to the cell size.
    Image& Add(const std::string& name, int cellWidth, int cellHeight, int patterns = 1,
               int visibleWidth = 0, int visibleHeight = 0);
    int Count() const override { return static_cast<int>(images_.size()); }
    const Image* At(int index) const override;
    const Image* Find(std::string_view name) const override;
    bool LoadFromArchive(Archive& archive, std::string& error) override;
    // A PNG file, by the size in its header; the pixels are not read.
    bool LoadPictureFile(const std::string& path, const std::string& name,
                         std::string& error) override;

    // What LoadFromArchive was called with, and whether to fail it.
    std::vector<std::string> loadedArchives;
    std::string failArchive;
    std::vector<std::string> loadedPictures;  // paths, in load order

  private:
    std::deque<Image> images_;
};

}  // namespace rz
