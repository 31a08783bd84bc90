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
        const std::int32_t mid = (low + high) / 2;
        if (Sprites[static_cast<std::size_t>(mid)]->Z < sprite->Z)
            low = mid + 1;
        else
            high = mid - 1;
    }
    Sprites.insert(Sprites.begin() + low, sprite);
}

int TSpriteEngine::Remove(TSprite* sprite) {
    const auto it = std::find(Sprites.begin(), Sprites.end(), sprite);
    if (it == Sprites.end()) return -1;
    const int index = static_cast<int>(it - Sprites.begin());
    Sprites.erase(it);
    return index;
}

TSprite* TSpriteEngine::GetItem(std::int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return Sprites[static_cast<std::size_t>(index)];
}

std::int32_t TSpriteEngine::GetCount() const {
    return static_cast<std::int32_t>(Sprites.size());
}

void TSpriteEngine::Move(float Delta) {
    const std::int32_t count = GetCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = GetItem(i)) s->DoMove(Delta);
}

void TSpriteEngine::Draw() {
    const std::int32_t count = GetCount();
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
        for (std::int32_t j = i + 1; j < GetCount(); ++j) {
            TSprite* a = GetItem(i);
            TSprite* b = GetItem(j);
            if (a && b && a->CanCollision && b->CanCollision) a->Collision(b);
        }
    }
}

}  // namespace rz
