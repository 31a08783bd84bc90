#pragma once
// The particle templates of the game and the systems that run: templates are registered from
// the ".pss" entries of the data archives, systems are spawned from them by name, updated
// every frame, freed once they have stopped and emptied, and drawn.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sprites/ParticleParams.h"
#include "sprites/ParticleRandom.h"
#include "sprites/ParticleSystem.h"

namespace rz {

class Archive;
class ICanvas;
class IRandom;
struct Image;

class TXParticleManager {
  public:
    static constexpr std::int32_t kMaxSystems = 100;
    static constexpr std::int32_t kSystemCapacity = 5000;
    static constexpr std::size_t kMaxNameLength = 255;

    ICanvas* Canvas = nullptr;
    const rz::Image* Image = nullptr;  // given to every spawned system
    std::int32_t SystemCount = 0;
    std::array<std::unique_ptr<TXParticleSystem>, kMaxSystems> Systems;
    std::vector<TParticleParams> Templates;
    std::vector<std::string> TemplateNames;  // lower-cased, same order as Templates

    // The game's general generator, which picks each new particle's shape point.
    IRandom* GeneralRandom = nullptr;

    // Registers every entry whose name ends in ".pss" (lower case) and returns how many.
    std::int32_t LoadFromArchive(Archive& archive);
    // An entry that cannot be read registers an all-zero template.
    void LoadTemplate(Archive& archive, const std::string& entry);
    std::int32_t AddTemplate(const TParticleParams& params, const std::string& name);
    // -1 when no template has that name (letter case ignored for ASCII).
    std::int32_t IndexOf(const std::string& name) const;

    // The new system, or nullptr for an unknown template or with 100 systems running. The
    // manager owns it and frees it once it has stopped and has no particle left.
    TXParticleSystem* Spawn(const std::string& name, float x, float y);
    TXParticleSystem* SpawnByIndex(std::int32_t index, float x, float y);
    TXParticleSystem* SpawnFromParams(const TParticleParams& params, const rz::Image* image,
                                      float x, float y);

    void Update(float Delta);
    void Draw(std::int32_t offsetX, std::int32_t offsetY);
    TXParticleSystem* GetItem(std::int32_t index) const;
    void Clear();

  private:
    // One generator for all systems: they draw from it in update order.
    TParticleRandom rand_;
};

}  // namespace rz
