/*
 * Keeps a test's images as plain records, added directly or made from the size in a PNG header. An
 * image's texture number is its index in the list, since records are appended and not removed. The
 * load calls also note their paths for the test to check.
 */
#include "platform/fake/FakeImages.h"

#include <fstream>
#include <iterator>

#include "platform/Archive.h"
#include "platform/Text.h"

namespace rz {

Image& FakeImageList::Add(const std::string& name, int cellWidth, int cellHeight, int patterns,
                          int visibleWidth, int visibleHeight) {
    Image img;
    img.name = name;
    img.cellWidth = cellWidth;
    img.cellHeight = cellHeight;
    img.visibleWidth = visibleWidth ? visibleWidth : cellWidth;
    img.visibleHeight = visibleHeight ? visibleHeight : cellHeight;
    img.patternCount = patterns;
    img.columns = patterns;
    img.texture = static_cast<int>(images_.size());
    images_.push_back(img);
    // Pushing at the end of a deque leaves references to its elements valid, so this one survives
    // later Add calls.
    return images_.back();
}

const Image* FakeImageList::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &images_[static_cast<std::size_t>(index)];
}

const Image* FakeImageList::Find(std::string_view name) const {
    for (const Image& img : images_)
        if (SameTextAscii(img.name, name)) return &img;
    return nullptr;
}

bool FakeImageList::LoadFromArchive(Archive& archive, std::string& error) {
    loadedArchives.push_back(archive.Path());
    if (!failArchive.empty() && archive.Path() == failArchive) {
        error = archive.Path() + ": images failed (test)";
        return false;
    }
    return true;
}

bool FakeImageList::LoadPictureFile(const std::string& path, const std::string& name,
                                    std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Big-endian: the bytes 00 00 03 20 give 800. The casts keep bytes above 127 from
    // sign-extending.
    const auto be32 = [&bytes](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) << 24 |
                                static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                static_cast<unsigned char>(bytes[at + 3]));
    };
    // A file that did not open gives no bytes and fails here too. The height's last byte is at 23,
    // so 24 bytes keep be32 in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        error = path + ": not a PNG picture";
        return false;
    }
    loadedPictures.push_back(path);
    Add(name, be32(16), be32(20));
    return true;
}

}  // namespace rz
