#pragma once
// The sprite engine: owns every sprite, keeps them ordered by depth and runs the per-frame
// passes (free the dead, draw, move, collide). Sprites are freed only here.

#include <array>
#include <cstdint>
#include <vector>

#include "sprites/StandingIndex.h"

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
    // The sprites that stand still, by where they stand, in separate layers (the game keeps
    // its mushrooms in one, its trees in the other); they add and remove themselves.
    std::array<TStandingIndex, 2> Standing;

    void SetCanvas(ICanvas* canvas);
    // Inserts by depth: in front of the first sprite whose Z is not below the new one's.
    void AddByZ(TSprite* sprite);
    // Takes the first occurrence out of Sprites (not out of DeadSprites); its old index or -1.
    int Remove(TSprite* sprite);
    // Remove then AddByZ, in one move.
    void Resort(TSprite* sprite);
    // The index AddByZ would give the sprite if it had Z z, in the list without it.
    std::int32_t PlaceFor(const TSprite* sprite, std::int32_t z) const;
    TSprite* GetItem(std::int32_t index) const;
    // The sprite's index in Sprites, or -1.
    std::int32_t IndexOf(const TSprite* sprite) const;
    std::int32_t GetCount() const;

    // The passes walk the live list by index with the count taken once at the start, so
    // sprites may be created, re-sorted or flagged dead while a pass runs.
    void Move(float Delta);
    void Draw();
    // Frees every sprite flagged dead, the last flagged first.
    void Dead();
    void Collision();

  private:
    // Tells the sprites from index from up to (not including) index to where they now stand.
    void Renumber(std::size_t from, std::size_t to);
};

}  // namespace rz
