#pragma once
// The font list on the SDL canvas: font records of the archives as bitmap fonts.

#include <deque>

#include "platform/BitmapFont.h"
#include "platform/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace rz {

class SdlFontList : public IFontList {
  public:
    explicit SdlFontList(SdlCanvas& canvas) : canvas_(canvas) {}

    int Count() const override { return static_cast<int>(fonts_.size()); }
    IFont* At(int index) override;
    IFont* Find(std::string_view name) override;
    bool LoadFromArchive(Archive& archive, std::string& error) override;

  private:
    SdlCanvas& canvas_;
    std::deque<BitmapFont> fonts_;
};

}  // namespace rz
