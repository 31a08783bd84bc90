/*
 * Keeps the sprites in one depth-ordered list and runs the passes over it. Binary searches find a
 * sprite's place, and after every shift Renumber writes the new positions back into the sprites,
 * which lets IndexOf answer without a search. Sprites flagged dead stay in the list until Dead
 * deletes them, so pointers stay valid during the other passes.
 */
#include "sprites/SpriteEngine.h"

#include <algorithm>

#include "sprites/Sprite.h"

namespace rz {

TSpriteEngine::TSpriteEngine() = default;

TSpriteEngine::~TSpriteEngine() {
    // Each destructor takes its sprite out of both lists.
    while (!Sprites.empty()) delete Sprites.back();
    DeadSprites.clear();
}

void TSpriteEngine::SetCanvas(ICanvas* canvas) {
    Canvas = canvas;
}

void TSpriteEngine::AddByZ(TSprite* sprite) {
    std::int32_t low = 0;
    std::int32_t high = static_cast<std::int32_t>(Sprites.size()) - 1;
    while (high >= low) {
        // Strictly below, so the search stops before the equals: adding Z 5 to 0, 5, 5, 9 gives
        // index 1.
        const std::int32_t mid = (low + high) / 2;
        if (Sprites[static_cast<std::size_t>(mid)]->Z < sprite->Z)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Sprites.insert(Sprites.begin() + low, sprite);
    Renumber(static_cast<std::size_t>(low), Sprites.size());
}

int TSpriteEngine::Remove(TSprite* sprite) {
    const std::int32_t index = IndexOf(sprite);
    if (index < 0) return -1;
    Sprites.erase(Sprites.begin() + index);
    // Forgets the old slot before the sprites behind it move down by one and are renumbered.
    sprite->listIndex_ = -1;
    Renumber(static_cast<std::size_t>(index), Sprites.size());
    return index;
}

std::int32_t TSpriteEngine::IndexOf(const TSprite* sprite) const {
    if (!sprite) return -1;
    const std::int32_t at = sprite->listIndex_;
    // The stored index is used only if that slot really holds the sprite; otherwise the list is
    // searched. The sprite is read here, so it must still exist.
    if (at >= 0 && at < GetCount() && Sprites[static_cast<std::size_t>(at)] == sprite) return at;
    const auto it = std::find(Sprites.begin(), Sprites.end(), sprite);
    return it == Sprites.end() ? -1 : static_cast<std::int32_t>(it - Sprites.begin());
}

void TSpriteEngine::Resort(TSprite* sprite) {
    const std::int32_t own = IndexOf(sprite);
    if (own < 0) {
        AddByZ(sprite);
        return;
    }
    // Rotating moves the sprite in one step: from index 3 to 1, the sprites at 1 and 2 shift up by
    // one. Nothing outside that range moves, so only it is renumbered.
    const std::int32_t to = PlaceFor(sprite, sprite->Z);
    const auto first = Sprites.begin();
    if (to < own)
        std::rotate(first + to, first + own, first + own + 1);
    else if (to > own)
        std::rotate(first + own, first + own + 1, first + to + 1);
    Renumber(static_cast<std::size_t>(std::min(own, to)),
             static_cast<std::size_t>(std::max(own, to)) + 1);
}

std::int32_t TSpriteEngine::PlaceFor(const TSprite* sprite, std::int32_t z) const {
    // The binary search of AddByZ over the list as it would be without the sprite.
    const std::int32_t own = IndexOf(sprite);
    // Skips the sprite's own slot, whose Z may already be the new one and would break the sorted
    // order the search needs. With the sprite at 2, index 2 reads slot 3.
    const auto other = [&](std::int32_t j) {
        return Sprites[static_cast<std::size_t>(own < 0 || j < own ? j : j + 1)];
    };
    std::int32_t low = 0;
    std::int32_t high = GetCount() - (own < 0 ? 0 : 1) - 1;
    while (high >= low) {
        const std::int32_t mid = (low + high) / 2;
        if (other(mid)->Z < z)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return low;
}

void TSpriteEngine::Renumber(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) Sprites[i]->listIndex_ = static_cast<std::int32_t>(i);
}

TSprite* TSpriteEngine::GetItem(std::int32_t index) const {
    // Null rather than an error, for passes whose list has become shorter than their count.
    if (index < 0 || index >= GetCount()) return nullptr;
    return Sprites[static_cast<std::size_t>(index)];
}

std::int32_t TSpriteEngine::GetCount() const {
    return static_cast<std::int32_t>(Sprites.size());
}

void TSpriteEngine::Move(float Delta) {
    const std::int32_t count = GetCount();
    // A sprite flagged dead is still moved until the Dead pass frees it.
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = GetItem(i)) s->DoMove(Delta);
}

void TSpriteEngine::Draw() {
    const std::int32_t count = GetCount();
    // Ascending Z, so deeper values are painted first and higher ones land on top.
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = GetItem(i)) s->DoDraw();
}

void TSpriteEngine::Dead() {
    // The destructor takes the sprite out of DeadSprites, which ends the loop.
    while (!DeadSprites.empty()) delete DeadSprites.back();
}

void TSpriteEngine::Collision() {
    const std::int32_t count = GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // Each pair is met with the lower index asking, so that sprite's CollideMode decides. Both
        // are fetched anew every time because a hook may have changed the list.
        for (std::int32_t j = i + 1; j < GetCount(); ++j) {
            TSprite* a = GetItem(i);
            TSprite* b = GetItem(j);
            if (a && b && a->CanCollision && b->CanCollision) a->Collision(b);
        }
    }
}

}  // namespace rz
