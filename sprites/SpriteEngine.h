#pragma once
// The sprite engine: owns every sprite, keeps them ordered by depth and runs the per-frame
// passes (free the dead, draw, move, collide). Sprites are freed only here.

#include <cstdint>
#include <vector>

namespace rz {

class ICanvas;
class IImageList;
class TForm1;
class TSprite;

class TSpriteEngine {
  public:
    TSpriteEngine();
    virtual ~TSpriteEngine();
    TSpriteEngine(const TSpriteEngine&) = delete;
    TSpriteEngine& operator=(const TSpriteEngine&) = delete;

    // Every live sprite in ascending Z; among equal Z the newest stands first.
    std::vector<TSprite*> Sprites;
    // Sprites flagged dead and not yet freed, in the order they were flagged.
    std::vector<TSprite*> DeadSprites;
    float WorldX = 0, WorldY = 0;
    ICanvas* Canvas = nullptr;
    IImageList* Images = nullptr;
    float ZoomX = 1, ZoomY = 1;
    // The main form, so game objects reach the sounds and the game-wide variables.
    TForm1* Form = nullptr;

    void SetCanvas(ICanvas* canvas);
    // Inserts by depth: in front of the first sprite whose Z is not below the new one's.
    void AddByZ(TSprite* sprite);
    // Takes the first occurrence out of Sprites (not out of DeadSprites); its old index or -1.
    int Remove(TSprite* sprite);
    TSprite* GetItem(std::int32_t index) const;
    std::int32_t GetCount() const;

    // The passes walk the live list by index with the count taken once at the start, so
    // sprites may be created, re-sorted or flagged dead while a pass runs.
    void Move(float Delta);
    void Draw();
    // Frees every sprite flagged dead, the last flagged first.
    void Dead();
    void Collision();
};

}  // namespace rz
