/*
 * Places a menu picture by its centre and leaves it transparent and motionless.
 */
#include "screens/MenuSprite.h"

#include "screens/PictureSize.h"

namespace rz {

TMenuSprite::TMenuSprite(TSpriteEngine* engine, const std::string& imageName, double centreX,
                         double centreY)
    : TSprite(engine) {
    SetImageName(imageName);
    const Image* image = FindImage();
    // Without an image both sizes are 0, so the corner lands on the centre itself.
    const double w = SheetWidth(image), h = SheetHeight(image);
    SetX(static_cast<float>(centreX - w / 2));
    SetY(static_cast<float>(centreY - h / 2));
    SetZ(500);
    SetAlpha(0);
    CanCollision = false;
}

void TMenuSprite::DoMove(float) {}

}  // namespace rz
