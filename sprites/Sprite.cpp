/*
 * Ties a sprite to its engine, tests pairs of sprites for hits and draws one sprite on the canvas.
 * The constructor enters the sprite in the engine's depth list, SetZ moves it there, and the
 * destructor takes it out; Dead merely queues it for a later pass. Collision, CollisionAll and
 * TestCollision all end in CollisionTest, which picks the shape test. DoDraw gets its image
 * through the cache in FindImage, culls against VisibleArea and then calls the canvas according to
 * DrawMode.
 */
#include "sprites/Sprite.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Canvas.h"
#include "platform/Images.h"
#include "sprites/SafeConvert.h"
#include "sprites/SpriteEngine.h"

namespace rz {

TSprite::TSprite(TSpriteEngine* engine) : Engine(engine) {
    // The member initializers have run by now, so AddByZ reads Z as 0. The derived part does not
    // exist yet, so the engine may store the pointer here but not call into the sprite.
    if (Engine) Engine->AddByZ(this);
}

TSprite::~TSprite() {
    if (!Engine) return;
    Engine->Remove(this);
    // Remove covers the depth list only. An entry left in the dead queue would be deleted a second
    // time by the engine's Dead pass; Dead queues a sprite once at most, so erasing one entry is
    // enough.
    auto& dead = Engine->DeadSprites;
    const auto it = std::find(dead.begin(), dead.end(), this);
    if (it != dead.end()) dead.erase(it);
}

void TSprite::SetName(const std::string& value) {
    Name = value;
}
void TSprite::SetRed(std::int32_t value) {
    Red = value;
}
void TSprite::SetGreen(std::int32_t value) {
    Green = value;
}
void TSprite::SetBlue(std::int32_t value) {
    Blue = value;
}
void TSprite::SetAlpha(std::int32_t value) {
    Alpha = value;
}
void TSprite::SetImageName(const std::string& value) {
    ImageName = value;
}
void TSprite::SetPatternIndex(std::int32_t value) {
    PatternIndex = value;
}
void TSprite::SetDrawMode(std::int32_t value) {
    DrawMode = value > 5 ? 0 : value;
}
// TSentSprite::DoMove steps through SetX and SetY, so an override sees those moves; SetPos and
// Assign write the fields directly and bypass it.
void TSprite::SetX(float value) {
    X = value;
}
void TSprite::SetY(float value) {
    Y = value;
}

void TSprite::SetZ(std::int32_t value) {
    // Resort puts a sprite ahead of its equals in Z, so setting the same depth again has to stop
    // here or it would change the drawing order.
    if (value == Z) return;
    // Stored before the call because Resort reads the new depth from the sprite itself.
    Z = value;
    if (Engine) Engine->Resort(this);
}

// The fields are written without the virtual setters. The image cache and the list index remain
// this sprite's own; FindImage notices a changed ImageName at its next call.
void TSprite::Assign(const TSprite& other) {
    if (&other == this) return;
    Name = other.Name;
    X = other.X;
    Y = other.Y;
    Z = other.Z;
    X1 = other.X1;
    Y1 = other.Y1;
    X2 = other.X2;
    Y2 = other.Y2;
    X3 = other.X3;
    Y3 = other.Y3;
    X4 = other.X4;
    Y4 = other.Y4;
    Visible = other.Visible;
    DrawFx = other.DrawFx;
    MirrorX = other.MirrorX;
    FlipY = other.FlipY;
    DoCenter = other.DoCenter;
    Color1 = other.Color1;
    Color2 = other.Color2;
    Color3 = other.Color3;
    Color4 = other.Color4;
    Red = other.Red;
    Green = other.Green;
    Blue = other.Blue;
    Alpha = other.Alpha;
    CanCollision = other.CanCollision;
    Collisioned = other.Collisioned;
    Angle = other.Angle;
    ImageName = other.ImageName;
    PatternIndex = other.PatternIndex;
    ImageIndex = other.ImageIndex;
    ScaleX = other.ScaleX;
    ScaleY = other.ScaleY;
    DrawOffsetX = other.DrawOffsetX;
    DrawOffsetY = other.DrawOffsetY;
    IsDead = other.IsDead;
    DrawMode = other.DrawMode;
    VisibleArea = other.VisibleArea;
    CollidePosX = other.CollidePosX;
    CollidePosY = other.CollidePosY;
    CollideRadius = other.CollideRadius;
    CollideRect = other.CollideRect;
    CollideQuadrangle = other.CollideQuadrangle;
    CollideMode = other.CollideMode;
}

bool TSprite::CollisionTest(const TSprite* other) {
    // Cleared first, so a refused test does not leave the result of an earlier one. The other
    // sprite's flag is not written.
    Collisioned = false;
    if (!other || !CanCollision || !other->CanCollision || IsDead || other->IsDead) return false;
    bool hit = false;
    // This sprite's mode alone selects the test, and the matching shape is read from the other
    // whatever its mode, so the answer can depend on which of the two asks.
    switch (CollideMode) {
        case 0: {
            // The radius sum is squared in 64 bits: large radii must not wrap into a miss.
            const std::int64_t sum = std::int64_t{CollideRadius} + other->CollideRadius;
            const auto magnitude = static_cast<std::uint64_t>(sum < 0 ? -sum : sum);
            const double reach = static_cast<double>(magnitude) * static_cast<double>(magnitude);
            const double dx = double(CollidePosX) - double(other->CollidePosX);
            const double dy = double(CollidePosY) - double(other->CollidePosY);
            // Comparing squares avoids the root. Touching circles do not count: radii 3 and 4 with
            // centres 7 apart give 49 > 49, a miss.
            hit = reach > dx * dx + dy * dy;
            break;
        }
        case 1: {
            const IntRect& a = CollideRect;
            const IntRect& b = other->CollideRect;
            // They must overlap on both axes. A shared edge is a miss: a Right of 10 against a
            // Left of 10 fails.
            hit = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
            break;
        }
        // Looks for a corner of the other that lies ahead of the start of each of this
        // quadrangle's four edges, by dot product. With the square (0,0), (10,0), (10,10), (0,10),
        // the point (12,5) passes the first two edges with 120 and 50 but gets -20 on the third,
        // so it is outside. A point on an edge gives 0 and counts as inside.
        case 2: {
            const auto& a = CollideQuadrangle;
            for (const Point2& p : other->CollideQuadrangle) {
                bool inside = true;
                for (int i = 0; i < 4 && inside; ++i) {
                    const Point2& s = a[static_cast<std::size_t>(i)];
                    const Point2& e = a[static_cast<std::size_t>((i + 1) % 4)];
                    const double ex = double(e.x) - s.x, ey = double(e.y) - s.y;
                    const double px = double(p.x) - s.x, py = double(p.y) - s.y;
                    inside = static_cast<float>(ex * px + ey * py) >= 0.0f;
                }
                if (inside) {
                    hit = true;
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
    Collisioned = hit;
    return hit;
}

void TSprite::Collision(TSprite* other) {
    if (!CollisionTest(other)) return;
    // CollisionTest has already ruled out a null other. Both hooks run even if the first flags a
    // sprite dead, since Dead frees nothing.
    OnCollision(other);
    other->OnCollision(this);
}

void TSprite::CollisionAll() {
    if (!Engine) return;
    for (std::int32_t i = Engine->GetCount() - 1; i >= 0; --i) {
        TSprite* other = Engine->GetItem(i);
        // Once a hook has flagged this sprite dead, CollisionTest refuses the remaining pairs.
        if (other && other != this) Collision(other);
    }
}

bool TSprite::TestCollision(TSprite* other) {
    return CollisionTest(other);
}

// Deletion waits for the engine's Dead pass, so a sprite may flag itself in the middle of its own
// DoMove or OnCollision.
void TSprite::Dead() {
    if (IsDead) return;
    IsDead = true;
    if (!Engine) return;
    // Assign copies the flag, so a sprite it has brought back to life may still be queued.
    auto& dead = Engine->DeadSprites;
    if (std::find(dead.begin(), dead.end(), this) == dead.end()) dead.push_back(this);
}

void TSprite::OnCollision(TSprite*) {}

void TSprite::DoMove(float) {}

// Packs red into the lowest byte and alpha into the highest: red 255, green 128, blue 0, alpha 255
// give 0xFF0080FF.
Color TSprite::ChannelColor() const {
    // Plain 32-bit sums: channels outside 0..255 spill into their neighbours.
    return static_cast<std::uint32_t>(Red) + static_cast<std::uint32_t>(Green) * 0x100u +
           static_cast<std::uint32_t>(Blue) * 0x10000u +
           static_cast<std::uint32_t>(Alpha) * 0x1000000u;
}

const Image* TSprite::FindImage() const {
    if (!Engine || !Engine->Images) return nullptr;
    const IImageList* list = Engine->Images;
    // A miss is cached too, so an unknown name is not searched for on each draw; it is tried again
    // once the list's count has changed, when the image may have been added.
    if (list != foundIn_ || ImageName != foundName_ ||
        (!found_ && list->Count() != countWhenMissing_)) {
        foundIn_ = list;
        foundName_ = ImageName;
        found_ = list->Find(ImageName);
        countWhenMissing_ = found_ ? -1 : list->Count();
    }
    return found_;
}

void TSprite::DoDraw() {
    if (!Visible || !Engine || !Engine->Canvas) return;
    const Image* image = FindImage();
    if (!image) return;
    ICanvas& canvas = *Engine->Canvas;
    const double w = image->cellWidth, h = image->cellHeight;
    const double wx = Engine->WorldX, wy = Engine->WorldY;
    const IntRect& area = VisibleArea;
    const double vw = image->visibleWidth, vh = image->visibleHeight;

    if (DrawMode != 5) {
        // VisibleArea is in screen pixels, and adding the world offset brings it to the sprite's
        // coordinates: with Left -100, WorldX 1000 and a cell 32 wide, X must exceed 868. Modes 3
        // and 4 are culled by X and Y as well, not by their corners.
        const bool visible = X + w > area.Left + wx && X < area.Right + wx &&
                             Y + h > area.Top + wy && Y < area.Bottom + wy;
        if (visible) {
            if (DrawMode < 0 || DrawMode > 4) return;
            // World to screen in whole pixels, cut toward zero after the subtraction: 100.7 with
            // WorldX 50 becomes 50.
            const auto px = [&](float v) {
                return float(TruncToInt(double(v) + DrawOffsetX - wx));
            };
            const auto py = [&](float v) {
                return float(TruncToInt(double(v) + DrawOffsetY - wy));
            };
            switch (DrawMode) {
                case 0:
                case 2: {
                    double dx = px(X), dy = py(Y);
                    const float sw = float(RoundToInt(vw * ScaleX));
                    const float sh = float(RoundToInt(vh * ScaleY));
                    // Shifts by half the change in size, so the sprite scales about its middle: a
                    // width of 32 at scale 0.5 moves right by 8, at scale 2 left by 16.
                    if (DoCenter && (ScaleX != 1.0f || ScaleY != 1.0f)) {
                        dx += RoundToInt((vw - vw * ScaleX) / 2);
                        dy += RoundToInt((vh - vh * ScaleY) / 2);
                    }
                    // Mode 0 tints with the single channel colour; mode 2 uses Color1 to Color4
                    // and ignores Red, Green, Blue and Alpha.
                    if (DrawMode == 0)
                        canvas.DrawColorARGB(image, PatternIndex, float(dx), float(dy), sw, sh,
                                             MirrorX, FlipY, ChannelColor(), DrawFx);
                    else
                        canvas.DrawColor4(image, PatternIndex, float(dx), float(dy), sw, sh,
                                          MirrorX, FlipY,
                                          ColorQuad{{Color1, Color2, Color3, Color4}}, DrawFx);
                    return;
                }
                case 1:
                    canvas.DrawRotEx(image, PatternIndex, px(X), py(Y), ScaleX, ScaleY, Angle,
                                     MirrorX, FlipY, ChannelColor(), DrawFx);
                    return;
                // Modes 3 and 4 take place and size from the four corners alone; scale and Angle
                // are not used.
                default: {
                    const Quad quad{
                        {{px(X1), py(Y1)}, {px(X2), py(Y2)}, {px(X3), py(Y3)}, {px(X4), py(Y4)}}};
                    const ColorQuad colors = DrawMode == 3
                                                 ? ColorQuad::All(ChannelColor())
                                                 : ColorQuad{{Color1, Color2, Color3, Color4}};
                    canvas.DrawMap4(image, PatternIndex, quad, MirrorX, FlipY, colors, DrawFx);
                    return;
                }
            }
        }
    }

    // Zoomed drawing: draw mode 5, and the fallback of sprites that failed the cull test.
    const double zx = Engine->ZoomX, zy = Engine->ZoomY;
    // At zoom 1 this repeats the test above, so only mode 5 can pass. At zoom 0.5 and WorldX 0, an
    // X of 5000 counts as 2500 and comes inside a Right of 4400.
    const bool visible = (X + w) * zx > area.Left + wx && X * zx < area.Right + wx &&
                         (Y + h) * zy > area.Top + wy && Y * zy < area.Bottom + wy;
    if (!visible) return;
    // The zoom applies before the world offset is taken off, so WorldX counts zoomed pixels here:
    // X 100 at zoom 2 with WorldX 50 lands on 150.
    const float dx = float(TruncToInt((double(X) + DrawOffsetX) * zx - wx));
    const float dy = float(TruncToInt((double(Y) + DrawOffsetY) * zy - wy));
    const double sx = float(ScaleX * Engine->ZoomX), sy = float(ScaleY * Engine->ZoomY);
    // Whatever the mode, this path draws an upright rectangle in the channel colour, without
    // Angle, corner colours or centring.
    canvas.DrawColorARGB(image, PatternIndex, dx, dy, float(RoundToInt(vw * sx)),
                         float(RoundToInt(vh * sy)), MirrorX, FlipY, ChannelColor(), DrawFx);
}

// Unscaled, and usable before the first draw because FindImage does the lookup itself. DoDraw
// sizes by these visible measures but culls by the cell size.
std::int32_t TSprite::GetPatternWidth() const {
    const Image* image = FindImage();
    return image ? image->visibleWidth : 0;
}
std::int32_t TSprite::GetPatternHeight() const {
    const Image* image = FindImage();
    return image ? image->visibleHeight : 0;
}
std::int32_t TSprite::GetImageWidth() const {
    const Image* image = FindImage();
    return image ? image->cellWidth : 0;
}
std::int32_t TSprite::GetImageHeight() const {
    const Image* image = FindImage();
    return image ? image->cellHeight : 0;
}

// Bypasses the virtual channel setters, and values are not clamped to 0..255.
void TSprite::SetColor(std::int32_t red, std::int32_t green, std::int32_t blue,
                       std::int32_t alpha) {
    Red = red;
    Green = green;
    Blue = blue;
    Alpha = alpha;
}

void TSprite::SetPos(float x, float y) {
    X = x;
    Y = y;
}

}  // namespace rz
