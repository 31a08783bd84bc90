#include "gameplay/GameAccess.h"

#include "platform/Images.h"

namespace rz {

std::int32_t PatternCount(const TSprite* sprite, std::string_view imageName) {
    if (!sprite->Engine->Images) return 0;
    // The sprite's own image is found already.
    const Image* image = imageName == sprite->ImageName ? sprite->FindImage()
                                                        : sprite->Engine->Images->Find(imageName);
    return image ? image->patternCount : 0;
}

}  // namespace rz
