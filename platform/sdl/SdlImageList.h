#pragma once
// The image list on the SDL canvas: image records of the archives, and picture files.

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/Images.h"
#include "platform/sdl/SdlCanvas.h"

namespace rz {

class SdlImageList : public IImageList {
  public:
    explicit SdlImageList(SdlCanvas& canvas) : canvas_(canvas) {}

    int Count() const override { return static_cast<int>(images_.size()); }
    const Image* At(int index) const override;
    const Image* Find(std::string_view name) const override;
    bool LoadFromArchive(Archive& archive, std::string& error) override;
    bool LoadPictureFile(const std::string& path, const std::string& name,
                         std::string& error) override;
    // The same for a picture already in memory; displayName goes into the message.
    bool LoadPicture(std::string_view bytes, const std::string& name,
                     const std::string& displayName, std::string& error);

  private:
    void Append(Image image);

    SdlCanvas& canvas_;
    std::deque<Image> images_;
    std::unordered_map<std::string, int> byName_;  // upper-cased name -> first index
};

}  // namespace rz
