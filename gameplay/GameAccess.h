#pragma once
// Short ways for the game objects to reach the main form, the battlefield and Random(n).

#include <cmath>
#include <cstdint>
#include <string_view>

#include "shell/Battlefield.h"
#include "shell/Form1.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {

inline TForm1& FormOf(const TSprite* sprite) {
    return *sprite->Engine->Form;
}
inline TBattlefield& BattleOf(const TSprite* sprite) {
    return sprite->Engine->Form->G.Battle;
}
inline bool Playing(const TSprite* sprite) {
    return sprite->Engine->Form->G.GameState == gsGame;
}
inline std::int32_t Random(TForm1& form, std::int32_t n) {
    return form.P.random->Random(n);
}
inline std::int32_t Random(const TSprite* sprite, std::int32_t n) {
    return sprite->Engine->Form->P.random->Random(n);
}
inline TLevelSetting& CurrentLevelSetting(TForm1& form) {
    return form.G.Battle.Level(form.G.CurrentLevel);
}

// Straight-line distance between two points, as the hit tests measure it.
inline float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}
inline float Distance(const TSprite* a, const TSprite* b) {
    return Distance(a->X, a->Y, b->X, b->Y);
}

// Kind tags compared byte for byte; inline, since every mushroom walks the whole list each tick.
template <std::size_t N>
inline bool NameIs(const TSprite* sprite, const char (&tag)[N]) {
    const std::string& name = sprite->Name;
    if (name.size() != N - 1) return false;
    for (std::size_t i = 0; i < N - 1; ++i)
        if (name[i] != tag[i]) return false;
    return true;
}

// The game objects are drawn centred on X, Y.
inline void CenterDrawOffsets(TSprite* sprite) {
    sprite->DrawOffsetX = -static_cast<float>(sprite->GetPatternWidth()) / 2;
    sprite->DrawOffsetY = -static_cast<float>(sprite->GetPatternHeight()) / 2;
}

// Pattern count of an image of the engine's list (0 when it is missing).
std::int32_t PatternCount(const TSprite* sprite, std::string_view imageName);

}  // namespace rz
