/*
 * Fills a list of images, each a texture cut into equal pattern cells, from archive records or
 * single pictures, and finds them by index or name. Archive pictures are decoded and converted on
 * worker threads, then made into textures one by one in record order; a single picture is decoded
 * and uploaded on the calling thread. Both ways end in Append, which enters name and image
 * together. A failed load leaves the images already appended in the list.
 */
#include "platform/sdl/SdlImageList.h"

#include <vector>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/FileBytes.h"
#include "platform/Text.h"
#include "platform/sdl/OrderedWork.h"
#include "platform/sdl/PictureDecode.h"

namespace rz {
namespace {

std::string RecordPlace(const Archive& archive, std::size_t i) {
    return archive.Path() + ": record " + std::to_string(i + 1) + " \"" +
           ShownText(archive.Record(i).key) + "\": ";
}

}  // namespace

const Image* SdlImageList::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &images_[static_cast<std::size_t>(index)];
}

// Names are upper-cased here as in Append, so ASCII letter case does not matter; an unknown name
// gives null.
const Image* SdlImageList::Find(std::string_view name) const {
    auto it = byName_.find(UpperAscii(name));
    return it == byName_.end() ? nullptr : &images_[static_cast<std::size_t>(it->second)];
}

void SdlImageList::Append(Image image) {
    // Count() is read before the push, so it is the index the image is about to take.
    byName_.emplace(UpperAscii(image.name), Count());
    images_.push_back(std::move(image));
}

bool SdlImageList::LoadFromArchive(Archive& archive, std::string& error) {
    std::vector<std::size_t> records;
    for (std::size_t i = 0; i < archive.Count(); ++i)
        if (archive.Record(i).kind == RecordKind::Image) records.push_back(i);
    // Unpacked and decoded on worker threads, straight into the textures' pixel format;
    // the textures are made here in load order, each picture's pixels let go at once.
    struct Decoded {
        std::string error;
        ImageRecord record;
        RgbaPicture picture;
    };
    const std::uint32_t format = canvas_.TextureFormat();
    const Archive& source = archive;
    // Runs on worker threads, so it reads the archive through a const reference and reports
    // failure in its own result; the caller's error and the canvas's textures are left to take.
    const auto decode = [&](std::size_t k) {
        Decoded d;
        std::string bytes, why;
        if (!source.Unpack(records[k], bytes, why)) {
            d.error = why;
        } else if (!DecodeImageRecord(bytes, d.record, why) ||
                   !DecodePng(d.record.png, d.picture, why)) {
            d.error = RecordPlace(source, records[k]) + why;
        } else if (!SdlCanvas::ConvertRgba(format, d.picture.pixels)) {
            d.error = RecordPlace(source, records[k]) + "cannot convert the picture";
        }
        // The packed PNG has no use once decoded; dropping it here keeps results that wait for
        // their turn smaller.
        d.record.png = std::string();
        return d;
    };
    const auto take = [&](std::size_t k, Decoded& d) {
        const std::size_t i = records[k];
        if (!d.error.empty()) {
            error = d.error;
            return false;
        }
        const ImageRecord& record = d.record;
        const RgbaPicture& picture = d.picture;
        Image image;
        image.name = archive.Record(i).key;
        image.cellWidth = static_cast<int>(record.cellWidth);
        image.cellHeight = static_cast<int>(record.cellHeight);
        image.visibleWidth = static_cast<int>(record.visibleWidth);
        image.visibleHeight = static_cast<int>(record.visibleHeight);
        image.patternCount = static_cast<int>(record.patternCount);
        // Only whole cells count: a 250 x 128 sheet of 64 x 64 cells has 3 columns and 2 rows, so
        // it holds 6 patterns and a count of 7 is refused. The product is taken in long long so
        // that it cannot overflow int.
        image.columns = picture.width / image.cellWidth;
        const int rows = picture.height / image.cellHeight;
        if (image.columns < 1 || rows < 1 ||
            static_cast<long long>(image.columns) * rows < image.patternCount) {
            error = RecordPlace(archive, i) + "a sheet of " + std::to_string(picture.width) +
                    " x " + std::to_string(picture.height) + " cannot hold " +
                    std::to_string(image.patternCount) + " patterns of " +
                    std::to_string(image.cellWidth) + " x " + std::to_string(image.cellHeight);
            return false;
        }
        std::string why;
        // The pixels are already in the canvas's format after decode, hence not CreateTexture,
        // which expects RGBA.
        image.texture = canvas_.CreateTextureInFormat(picture.width, picture.height,
                                                      picture.pixels.data(), why);
        if (image.texture < 0) {
            error = RecordPlace(archive, i) + why;
            return false;
        }
        d = Decoded{};
        Append(std::move(image));
        return true;
    };
    return InOrder<Decoded>(records.size(), decode, take);
}

// The whole picture becomes one pattern, with cell and visible size both the picture's.
// displayName serves only the error text; the image is listed under name.
bool SdlImageList::LoadPicture(std::string_view bytes, const std::string& name,
                               const std::string& displayName, std::string& error) {
    RgbaPicture picture;
    std::string why;
    if (!DecodePicture(bytes, picture, why)) {
        error = displayName + ": " + why;
        return false;
    }
    Image image;
    image.name = name;
    image.cellWidth = image.visibleWidth = picture.width;
    image.cellHeight = image.visibleHeight = picture.height;
    image.patternCount = 1;
    image.columns = 1;
    image.texture =
        canvas_.CreateTexture(picture.width, picture.height, picture.pixels.data(), why);
    if (image.texture < 0) {
        error = displayName + ": " + why;
        return false;
    }
    Append(std::move(image));
    return true;
}

bool SdlImageList::LoadPictureFile(const std::string& path, const std::string& name,
                                   std::string& error) {
    std::string bytes;
    if (!ReadNeededFile(path, kMaxPictureFileBytes, bytes, "cannot open the file", error))
        return false;
    // The path doubles as the display name, so decoding errors name the file.
    return LoadPicture(bytes, name, path, error);
}

}  // namespace rz
