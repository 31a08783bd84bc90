#pragma once
// The base of every visible object: position, depth, image and pattern, colours, scale,
// rotation, draw mode, cull area, collision shape and the dead flag.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace rz {

class IImageList;
class TSpriteEngine;
struct Image;

class TSprite {
  public:
    // Inserts the sprite into the engine's list with Z 0; the engine owns it from then on.
    explicit TSprite(TSpriteEngine* engine);
    // Takes the sprite out of both engine lists. Only the engine deletes sprites.
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    TSpriteEngine* const Engine;
    std::string Name;  // kind tag, CP1251
    float X = 200, Y = 200;
    std::int32_t Z = 0;
    // Free quadrangle of draw modes 3 and 4, absolute world positions.
    float X1 = 0, Y1 = 0, X2 = 10, Y2 = 0, X3 = 10, Y3 = 10, X4 = 0, Y4 = 10;
    bool Visible = true;
    std::uint32_t DrawFx = fxBlend;
    bool MirrorX = false;
    bool FlipY = false;
    bool DoCenter = true;
    Color Color1 = 0xFFFFFFFF, Color2 = 0xFFFFFFFF, Color3 = 0xFFFFFFFF, Color4 = 0xFFFFFFFF;
    std::int32_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
    bool CanCollision = false;
    bool Collisioned = false;
    float Angle = 0;
    std::string ImageName;
    std::int32_t PatternIndex = 0;
    std::int32_t ImageIndex = 0;
    float ScaleX = 1, ScaleY = 1;
    float DrawOffsetX = 0, DrawOffsetY = 0;
    bool IsDead = false;
    std::int32_t DrawMode = 0;
    IntRect VisibleArea{-100, -100, 4400, 3300};
    float CollidePosX = 0, CollidePosY = 0;
    std::int32_t CollideRadius = 0;
    IntRect CollideRect{0, 0, 0, 0};
    std::array<Point2, 4> CollideQuadrangle{};
    std::uint8_t CollideMode = 0;  // 0 circle, 1 rectangle, 2 quadrangle

    virtual void SetName(const std::string& value);
    virtual void SetRed(std::int32_t value);
    virtual void SetGreen(std::int32_t value);
    virtual void SetBlue(std::int32_t value);
    virtual void SetAlpha(std::int32_t value);
    virtual void SetImageName(const std::string& value);
    virtual void SetPatternIndex(std::int32_t value);
    // Above 5 becomes 0; a negative mode is kept and draws nothing.
    virtual void SetDrawMode(std::int32_t value);
    virtual void SetX(float value);
    virtual void SetY(float value);
    // A new value re-inserts the sprite by depth, in front of the sprites already there.
    virtual void SetZ(std::int32_t value);
    // Copies every field but Engine (Z and IsDead included) without touching the engine's lists.
    virtual void Assign(const TSprite& other);
    // Tests against other and, on a hit, tells both sprites.
    virtual void Collision(TSprite* other);
    // Collision against every other sprite, last index first.
    virtual void CollisionAll();
    // The test of Collision without telling anyone; the result is also in Collisioned.
    virtual bool TestCollision(TSprite* other);
    // Flags the sprite and queues it for the engine's next dead pass; calling again does nothing.
    virtual void Dead();
    virtual void OnCollision(TSprite* other);
    virtual void DoMove(float Delta);
    virtual void DoDraw();

    // Visible size of one pattern of the image (the drawn size at scale 1); 0 without an image.
    std::int32_t GetPatternWidth() const;
    std::int32_t GetPatternHeight() const;
    // Cell size of one pattern of the image; 0 without an image.
    std::int32_t GetImageWidth() const;
    std::int32_t GetImageHeight() const;
    void SetColor(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);
    // Stores both coordinates directly, past SetX and SetY.
    void SetPos(float x, float y);

    // The image named ImageName in the engine's list, looked up only when the name or the
    // list changes (an image list only grows, and a name keeps the image it first found).
    const Image* FindImage() const;

  private:
    friend class TSpriteEngine;

    bool CollisionTest(const TSprite* other);
    Color ChannelColor() const;

    std::int32_t listIndex_ = -1;  // where the engine last put it in its list
    mutable const IImageList* foundIn_ = nullptr;
    mutable std::string foundName_;
    mutable const Image* found_ = nullptr;
    mutable int countWhenMissing_ = -1;
};

}  // namespace rz
